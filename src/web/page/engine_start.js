// Starts the game's engine (the WebAssembly module) with the page's host
// object, and sets engine.view, engine.speech and engine.characterCode once
// it runs.

import { ScreenView } from './screen_view.js';
import { ScreenSpeech } from './screen_speech.js';

// The module's bytes come with the page's scripts, so that nothing is
// fetched: fetching is refused under file://, and the policy refuses a data: URL.
function wasmBytes(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// screen: the screen's element; log: the log a screen reader announces;
// prompt: the text that describes the focused element; problem: the line
// that says the game stopped.
export function startEngine(engine, host, screen, log, prompt, problem) {
  const module = {
    host,
    wasmBinary: wasmBytes(globalThis.munvelakWasm),
    onRuntimeInitialized() {
      const glyphs = [];
      for (let code = 0; code < 256; ++code) {
        glyphs.push(String.fromCodePoint(module._munvelak_cp437_unicode(code)));
      }
      engine.view = new ScreenView(screen, glyphs);
      engine.speech = new ScreenSpeech(log, prompt);
      engine.characterCode = (point) => module._munvelak_character_code(point);
    },
    onAbort(what) {
      problem.textContent = 'The game stopped: ' + what;
      problem.hidden = false;
    },
    print() {},
    printErr() {},
  };
  globalThis.createMunvelak(module);
}
