// A launch while the program exits, at chosen moments of a normal exit and of one that finishes a recording: it always
// ends with a running program.
import assert from 'node:assert/strict';
import { setTimeout as delay } from 'node:timers/promises';
import * as desktop from './support/desktop.js';
import * as frame from './support/frame.js';
import { Program, scenario } from './support/program.js';

const REGION = { x: 200, y: 150, width: 480, height: 270 };

const exits = {
  /** Gives once the exit has begun: the tray icon goes at its start. */
  normal: async (program) => {
    await program.chooseFromTrayMenu('退出');
    await desktop.until('the tray icon to go', () => desktop.recordedCalls('TrayDelete').length);
  },
  /** The region frame closes first, and the tray icon only once the file is finished. */
  'finishing a recording': async (program) => {
    await frame.openFrame();
    await desktop.until('the X focus on a window', async () => {
      const focused = Number(await desktop.xdotool('getwindowfocus', '-f'));
      return (await desktop.findWindows()).some(({ properties }) => properties.__wine_x11_whole_window === focused);
    });
    await desktop.press('F2');
    await frame.waitForBorder(frame.BORDER.recording);
    await desktop.until('a recording', () => program.list('recordings').length);
    await program.chooseFromTrayMenu('退出');
    await desktop.waitForNoWindow(frame.FRAME);
  },
};

const MOMENTS = [
  ['normal', 0],
  ['normal', 40],
  ['normal', 120],
  ['finishing a recording', 0],
  ['finishing a recording', 150],
];

scenario(`a launch at ${MOMENTS.length} moments of an exit ends with a running program`, async (context) => {
  const outcomes = [];
  for (const [exit, afterMs] of MOMENTS) {
    const program = await new Program({ config: { 'recording-frame': frame.storedRegion(REGION) } }).start();
    const first = program.process;
    await exits[exit](program);
    await delay(afterMs);
    const launch = program.launch();
    assert.equal(await program.waitForExit(), 0);
    const tray = await desktop
      .until('a running program', () => desktop.recordedCalls('TrayAdd').find(({ process }) => process !== first), 10_000)
      .catch(() => undefined);
    outcomes.push({ exit, afterMs, running: Boolean(tray) && launch.exitCode === null });
    await program.kill();
  }
  context.diagnostic(JSON.stringify(outcomes));
  assert.deepEqual(outcomes.filter(({ running }) => !running), []);
});
