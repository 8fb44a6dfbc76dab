// The PC's beep through Web Audio: a short square tone. Browsers let a page
// make sound only after the player has pressed a key or tapped, so the audio
// starts at the first one; a switch turns the bell off.
(function (exports) {
  'use strict';

  const TONE_HZ = 800;
  const LENGTH_S = 0.15;
  const VOLUME = 0.08;

  class Bell {
    constructor(soundSwitch) {
      this.soundSwitch = soundSwitch;
      this.context = null;
      this.sounding = 0;
    }

    // Called on each key and tap: the first one makes the audio possible.
    allow() {
      if (this.context !== null || typeof AudioContext !== 'function') return;
      this.context = new AudioContext();
      // Suspended between beeps, so that the audio costs nothing while silent.
      this.context.suspend();
    }

    ring() {
      if (this.context === null || !this.soundSwitch.checked) return;
      const context = this.context;
      context.resume();
      const tone = context.createOscillator();
      const gain = context.createGain();
      tone.type = 'square';
      tone.frequency.value = TONE_HZ;
      gain.gain.value = VOLUME;
      tone.connect(gain).connect(context.destination);
      ++this.sounding;
      tone.onended = () => {
        tone.disconnect();
        gain.disconnect();
        if (--this.sounding === 0) context.suspend();
      };
      tone.start();
      tone.stop(context.currentTime + LENGTH_S);
    }
  }

  exports.Bell = Bell;
})(typeof module === 'object' ? module.exports : (globalThis.Munvelak = globalThis.Munvelak || {}));
