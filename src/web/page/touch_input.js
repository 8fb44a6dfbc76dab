// A phone's keys: the touch bar's buttons, and the text that the device's
// own keyboard types (phones send most keys as text input rather than as
// keydowns with a key).

import * as keys from './keys.js';

// bar: the touch bar; typeInput: the hidden field the device's keyboard
// types into; keyboardButton: the button that opens that keyboard.
export function setUpTouchInput(bar, typeInput, keyboardButton, engine, input, bell) {
  const takeTypedText = () => {
    const text = typeInput.value;
    typeInput.value = '';
    if (text === '' || engine.characterCode === null) return;
    for (const code of keys.textCodes(text, engine.characterCode)) input.enter([code]);
  };
  typeInput.addEventListener('input', (event) => {
    if (!event.isComposing) takeTypedText();
  });
  typeInput.addEventListener('compositionend', takeTypedText);

  for (const button of bar.querySelectorAll('button[data-codes]')) {
    // The button must not take the focus, or the device's keyboard would close.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      bell.allow();
      if (engine.characterCode === null) return;
      input.enter(button.dataset.codes.split(' ').map(Number));
    });
  }
  keyboardButton.addEventListener('pointerdown', (event) => event.preventDefault());
  keyboardButton.addEventListener('click', () => typeInput.focus());
}
