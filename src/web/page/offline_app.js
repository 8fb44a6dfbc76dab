// The page as an app that plays offline, where a browser allows one: served
// over http(s), it links its manifest and registers its service worker.
// Opened from disk neither can work (the browser refuses both from
// file://, with an error in the console), and the game needs neither.

// appLinks: a template holding the manifest's link, inert until it is
// put in the page's head.
export function setUpOfflineApp(window, appLinks) {
  if (!/^https?:$/.test(window.location.protocol)) return;
  const document = window.document;
  document.head.appendChild(appLinks.content.cloneNode(true));
  if (!('serviceWorker' in window.navigator)) return;
  window.addEventListener('load', () => {
    // A refused registration leaves the page as it is.
    window.navigator.serviceWorker.register('service-worker.js').catch(() => {});
  });
}
