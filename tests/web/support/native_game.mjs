// The same game on the native headless terminal (tests/web/native_screens.cpp).
import { execFileSync } from 'node:child_process';
import { NATIVE_SCREENS } from './paths.mjs';

// plan: { outfit, menu, name, replay }, each a list of key names.
export function nativeGame(msSinceMidnight, plan = {}) {
  // The page's notice names its licence as its "Licences" link.
  const args = [String(msSinceMidnight), '--licence', 'Licences'];
  for (const list of ['outfit', 'menu', 'name', 'replay']) {
    if (plan[list]) args.push('--' + list, plan[list].join(' '));
  }
  const output = execFileSync(NATIVE_SCREENS, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
  return JSON.parse(output);
}
