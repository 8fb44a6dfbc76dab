// Added to a page before its own scripts: counts the timer, interval, frame
// and idle callbacks that run, and notes the delay of every timer set.
(() => {
  const counts = { timeout: 0, interval: 0, frame: 0, idle: 0, delays: [] };
  window.callbackCounts = counts;
  const wrap = (name, kind) => {
    const original = window[name];
    if (typeof original !== 'function') return;
    window[name] = function (callback, ...rest) {
      if (kind === 'timeout') counts.delays.push(rest[0]);
      const counted = typeof callback === 'function'
        ? function (...args) {
          counts[kind] += 1;
          return callback.apply(this, args);
        }
        : callback;
      return original.call(window, counted, ...rest);
    };
  };
  wrap('setTimeout', 'timeout');
  wrap('setInterval', 'interval');
  wrap('requestAnimationFrame', 'frame');
  wrap('requestIdleCallback', 'idle');
})();
