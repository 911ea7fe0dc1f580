// Clocks on the desktop of the real program: seen, dragged, commanded, and brought back.
import assert from 'node:assert/strict';
import path from 'node:path';
import * as desktop from './support/desktop.js';
import { Program, scenario, startWindowsProgram } from './support/program.js';

const WIDGET = 'Vendrel.V16.Widget';
const [WM_ENDSESSION, MB_ICONASTERISK, WS_EX_TRANSPARENT] = [0x16, 0x40, 0x20];
const MIDNIGHT_DIAL = { template: 24, fill: 0x15212b };

const start = (...clocks) =>
  new Program({ config: { widgets: { instances: clocks.map((clock) => ({ enabled: true, x: 400, y: 300, ...clock })) } } }).start();
const stored = (program) => program.config().widgets.instances;
const logOff = (program) => desktop.send(program.mainWindow, WM_ENDSESSION, 1); // Windows may end it on the answer.
const widget = (fields) => desktop.waitForWindow({ class: WIDGET, ...fields });

async function countPixels(area, matches) {
  const { pixel, width, height } = await desktop.readScreen(area);
  return Array.from({ length: width * height }, (_, i) => pixel(i % width, Math.floor(i / width))).filter(matches).length;
}

const showsDial = async (area) => (await countPixels(area, (pixel) => pixel === MIDNIGHT_DIAL.fill)) > (area.width * area.height) / 3;
const waitForDial = (area) => desktop.until('the dial to show', () => showsDial(area));

async function choose(window, caption) {
  await desktop.rightClick(window);
  await desktop.chooseMenuItem(caption);
  await desktop.waitForNoWindow({ class: '#32768' });
}

scenario('a clock ticks over the wallpaper, with soft edges and no background', async () => {
  const corner = { x: 410, y: 310 };
  const wallpaper = await desktop.screenPixel(corner);
  await start({ scale: 200 });
  const clock = await widget({ x: 400, y: 300, width: desktop.scaled(250), height: desktop.scaled(140) });
  await desktop.until('white digits', async () => (await countPixels(clock, (pixel) => pixel === 0xffffff)) > 500);
  assert.equal(await desktop.screenPixel(corner), wallpaper);
  const isBlend = (pixel) => desktop.colourDistance(pixel, wallpaper) > 40 && desktop.colourDistance(pixel, 0xffffff) > 40;
  assert.ok((await countPixels(clock, isBlend)) > 200);

  const pictures = new Set();
  await desktop.until('three different times', async () => pictures.add((await desktop.readScreen(clock)).data.toString('hex')).size >= 3);
  await desktop.takePicture(`desktop-clock-${desktop.DPI}`, clock);
});

scenario('a dragged clock is found there after a restart, and cannot leave the screen', async () => {
  const program = await start({ template: MIDNIGHT_DIAL.template });
  const before = await widget();
  await waitForDial(before);
  await desktop.drag(before, { ...before, x: 900, y: 500 });
  await desktop.until('the new place to be saved', () => stored(program)[0].x === 900 && stored(program)[0].y === 500);
  await waitForDial(await widget({ x: 900, y: 500 }));
  assert.ok(!(await showsDial(before)));

  await program.kill();
  await program.start();
  const after = await widget({ x: 900, y: 500 });
  await waitForDial(after);
  await desktop.drag(after, { x: 1915, y: 500 });
  await widget({ x: 1920 - after.width });
});

scenario('the menu locks, resets, moves and deletes a clock, and lets the mouse through', async () => {
  const program = await start({ name: 'watch', template: 14, elapsed: 5000 }, { name: 'plain', x: 800 });
  const [watch, plain] = [await widget({ text: 'watch' }), await widget({ text: 'plain' })];
  const saved = (what, check) => desktop.until(what, () => check(stored(program)));
  const lastMenu = () => desktop.recordedCalls('PopupMenu').at(-1).items;

  await choose(watch, '锁定位置');
  await saved('the lock', ([clock]) => clock.locked);
  await desktop.drag(await widget({ text: 'watch' }), { x: 600, y: 700 });
  await choose(watch, '复位'); // Still in its place.
  await saved('the reset', ([clock]) => clock.elapsed === 0 && clock.x === 400);
  assert.deepEqual(
    lastMenu().map(({ caption, checked }) => caption + (checked ? '✓' : '')),
    ['配置此时钟', '锁定位置✓', '鼠标穿透', '开始 / 暂停', '复位', '删除', '移动到显示器'],
  );
  await choose(await widget({ text: 'watch' }), '删除');
  await saved('the deletion', (clocks) => clocks.length === 1);
  await desktop.waitForNoWindow({ text: 'watch', visible: undefined });

  await desktop.rightClick(plain);
  await desktop.chooseMenuItem('移动到显示器');
  const submenu = await desktop.until('the monitors', async () => (await desktop.findWindows({ class: '#32768' })).at(-2));
  await desktop.click(await desktop.waitForWindow({ handle: submenu.handle }));
  const moved = await widget({ x: 20, y: 20 });
  await saved('the move', ([clock]) => clock.x === 20);
  assert.deepEqual(lastMenu().filter(({ enabled }) => !enabled).map(({ caption }) => caption), ['开始 / 暂停', '复位']);

  await choose({ x: moved.x + 20, y: moved.y + moved.height - 10 }, '鼠标穿透'); // Clear of Wine's tray window.
  await saved('pass-through', ([clock]) => clock.through);
  assert.ok((await widget()).exStyle & WS_EX_TRANSPARENT);
});

scenario('a timer started by a double-click beeps once when it runs out, pauses and is saved', async () => {
  const program = await start({ template: 17, duration: 1500 });
  await desktop.doubleClick(await widget());
  await desktop.until('the finished timer to be saved', () => stored(program)[0].elapsed >= 1500);
  const { elapsed } = stored(program)[0];
  await logOff(program);
  assert.equal(stored(program)[0].elapsed, elapsed);
  assert.deepEqual(desktop.recordedCalls('MessageBeep').map(({ type }) => type), [MB_ICONASTERISK]);
});

scenario('a running stopwatch is saved at log-off', async () => {
  const program = await start({ template: 16 });
  await choose(await widget(), '开始 / 暂停');
  await desktop.until('it to run', async () => (await widget()).properties['Vendrel.CommittedFrames'] > 10);
  const { elapsed } = stored(program)[0];
  await logOff(program);
  assert.ok(stored(program)[0].elapsed > elapsed);
});

scenario('clocks come back after the shell has been restarted, also when it was missing at the start', async () => {
  const stopShell = async () => {
    assert.ok(await desktop.probe('terminate', { process: (await desktop.waitForWindow({ class: 'Progman' })).process }));
    await desktop.waitForNoWindow({ class: 'Progman' });
  };
  const startShellAndSeeDial = async () => {
    startWindowsProgram(path.join(desktop.STANDINS, 'shell.exe')).unref();
    const shell = await desktop.waitForWindow({ class: 'Progman' });
    await waitForDial(await widget({ within: shell, x: 400, y: 300 }));
  };
  await stopShell();
  const program = await start({ template: MIDNIGHT_DIAL.template });
  assert.deepEqual(await desktop.findWindows({ process: program.process, class: /Widget|#32770/ }), []);
  await startShellAndSeeDial();
  await stopShell();
  await startShellAndSeeDial();
  assert.deepEqual(await desktop.findWindows({ class: '#32770' }), []);
});
