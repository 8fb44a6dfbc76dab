// The keyboard's focus: the page says when the game has lost it, and a
// click or tap on the screen gives it back.

export function setUpFocusHint(window, screen, hint, bell) {
  const document = window.document;
  const showFocus = (has) => {
    hint.hidden = has;
  };
  document.addEventListener('keydown', () => showFocus(true));
  screen.addEventListener('pointerdown', () => {
    bell.allow();
    screen.focus();
    showFocus(true);
  });
  window.addEventListener('blur', () => showFocus(false));
  window.addEventListener('focus', () => showFocus(true));
  showFocus(document.hasFocus());
}
