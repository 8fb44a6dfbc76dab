// The PC's beep through Web Audio: a short square tone. Browsers let a page
// make sound only after the player has pressed a key or tapped, so the bell
// stays silent until then; a switch turns it off.

const TONE_HZ = 800;
const LENGTH_S = 0.15;
const VOLUME = 0.08;

export class Bell {
  constructor(soundSwitch) {
    this.soundSwitch = soundSwitch;
    this.allowed = false;
    this.context = null;
    this.sounding = 0;
  }

  // Called on each key and tap. The audio itself starts only at the first
  // beep: starting it takes tens of milliseconds, which the first key
  // would otherwise wait for.
  allow() {
    this.allowed = true;
  }

  ring() {
    if (!this.allowed || !this.soundSwitch.checked || typeof AudioContext !== 'function') return;
    if (this.context === null) this.context = new AudioContext();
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
      // Suspended between beeps, so that the audio costs nothing while silent.
      if (--this.sounding === 0) context.suspend();
    };
    tone.start();
    tone.stop(context.currentTime + LENGTH_S);
  }
}
