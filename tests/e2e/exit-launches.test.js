// A launch while the program exits, at chosen moments of a normal exit and of one that finishes a recording: it always
// ends with a running program.
import assert from 'node:assert/strict';
import { setTimeout as delay } from 'node:timers/promises';
import * as desktop from './support/desktop.js';
import * as frame from './support/frame.js';
import { Program, scenario } from './support/program.js';

const REGION = { x: 200, y: 150, width: 480, height: 270 };

// Each exit starts from an open tray menu, so that its moment is known to within a click.
const exits = {
  normal: async () => {},
  'finishing a recording': async (program) => {
    await frame.openFrame();
    await desktop.until('the X focus on a window', async () => {
      const focused = Number(await desktop.xdotool('getwindowfocus', '-f'));
      return (await desktop.findWindows()).some(({ properties }) => properties.__wine_x11_whole_window === focused);
    });
    await desktop.press('F2');
    await frame.waitForBorder(frame.BORDER.recording);
    await desktop.until('a recording', () => program.list('recordings').length);
  },
};

// Milliseconds from the launch to the click on "退出": a launch takes a while to look for the running program, so
// those that start a little before the click look during the exit. Negative: the launch comes after the click. (One
// that starts much earlier asks before the exit, and the settings window that it asked for opens before the exit.)
const MOMENTS = [
  ['normal', 100],
  ['normal', 50],
  ['normal', 0],
  ['normal', -50],
  ['normal', -150],
  ['finishing a recording', 100],
  ['finishing a recording', 0],
  ['finishing a recording', -100],
];

scenario(`a launch at ${MOMENTS.length} moments of an exit ends with a running program`, async (context) => {
  const outcomes = [];
  for (const [exit, leadMs] of MOMENTS) {
    const program = await new Program({ config: { 'recording-frame': frame.storedRegion(REGION) } }).start();
    const first = program.process;
    await exits[exit](program);
    await program.openTrayMenu();
    await desktop.waitForWindow({ class: '#32768' });
    let launch;
    if (leadMs >= 0) {
      launch = program.launch();
      await delay(leadMs);
    }
    await desktop.chooseMenuItem('退出');
    if (leadMs < 0) {
      await delay(-leadMs);
      launch = program.launch();
    }
    assert.equal(await program.waitForExit(), 0);
    const tray = await desktop
      .until('a running program', () => desktop.recordedCalls('TrayAdd').find(({ process }) => process !== first), 10_000)
      .catch(() => undefined);
    outcomes.push({ exit, leadMs, running: Boolean(tray) && launch.exitCode === null });
    await program.kill();
  }
  context.diagnostic(JSON.stringify(outcomes));
  assert.deepEqual(outcomes.filter(({ running }) => !running), []);
});
