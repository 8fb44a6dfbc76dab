// Who a keydown is for. Every key the page passes on is one the game reads
// (at a question any key is an answer, and Tab and Esc are keys too), so the
// way to the page's own controls is a key the page never gives the game:
// Alt+K, which no browser keeps for itself either. After it the keys are
// the page's (Tab walks the controls) until Enter on the screen, or a click
// on it, gives them back.

// Alt+K by the key's place too, so that it works where Alt (Option) with
// K types a character of its own.
function isReleaseKey(event) {
  if (!event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return false;
  return event.code === 'KeyK' || event.key === 'k' || event.key === 'K';
}

// 'keys to page': the keys go to the page from now on; 'keys to game': to
// the game from now on; 'game': this key is the game's (if it is a key of
// the game at all); 'page': the browser does with it what it does on a page.
export function routeKey(event, released, onScreen) {
  if (!released) return isReleaseKey(event) ? 'keys to page' : 'game';
  const plainEnter = event.key === 'Enter' && !event.altKey && !event.ctrlKey &&
    !event.metaKey && !event.shiftKey;
  return onScreen && plainEnter ? 'keys to game' : 'page';
}
