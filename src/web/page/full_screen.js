// The Full screen button: the whole page in full screen through the
// Fullscreen API, where the browser offers it (a phone's browser may not).
// The browser's own way out (Esc) leaves it; the button does too.

export function setUpFullScreen(button, document) {
  const root = document.documentElement;
  if (!document.fullscreenEnabled || typeof root.requestFullscreen !== 'function') return;
  button.hidden = false;
  const label = () => {
    button.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  };
  button.addEventListener('click', () => {
    const change = document.fullscreenElement ? document.exitFullscreen() : root.requestFullscreen();
    // Refused (no gesture the browser counts, or a policy): the page stays as it is.
    change.catch(() => {});
  });
  document.addEventListener('fullscreenchange', label);
  label();
}
