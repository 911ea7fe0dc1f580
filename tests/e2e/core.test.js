// The program's shell from outside: the tray, a second launch, the preview card and the settings file.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';

const VK_F1 = 0x70;
const SCREENSHOT_HOTKEY_ID = 31001;
const [WM_CLOSE, WM_QUERYENDSESSION, WM_ENDSESSION, WM_HOTKEY] = [0x10, 0x11, 0x16, 0x312];
const hints = () => desktop.recordedCalls('TrayHint').map(({ text }) => text);

function scheduleEndingIn(minutes) {
  const now = new Date();
  const end = (now.getHours() * 60 + now.getMinutes() + minutes) % 1440;
  return { Schedule: { StartMinute: (end + 1440 - 300) % 1440, EndMinute: end, MorningMinutes: 300, AfternoonMinutes: 0, WorkDaysMask: 127 } };
}

scenario('the tray counts down, shows the stored hot keys and exits; idling leaves config.json alone', async () => {
  const program = new Program({ config: { app: scheduleEndingIn(90), tools: { Live: { Hotkey: 'alt + ctrl+l' } } } });
  await program.start();
  const written = fs.statSync(program.path('data/config.json')).mtimeMs;
  await desktop.until('three different hints', () => new Set(hints()).size >= 3);
  assert.match(hints().at(-1), /^Sorvique 01:(28|29):\d\d · 单击打开 \/ 右键菜单$/);
  assert.equal(fs.statSync(program.path('data/config.json')).mtimeMs, written);

  await desktop.send(program.mainWindow, WM_CLOSE); // Refused.
  assert.equal(await program.quit(), 0);
  assert.deepEqual(
    desktop.recordedCalls('PopupMenu')[0].items.map(({ caption }) => caption),
    ['设置…', '', '截屏\tF1', '录屏\tF2', '桌面直播\tCtrl+Alt+L', '', '退出'],
  );
  assert.equal(desktop.recordedCalls('TrayDelete').length, 1);
  assert.deepEqual(program.balloons(), []);
});

scenario('a second launch exits with 0 and leaves the first running', async () => {
  const program = await new Program().start();
  assert.equal(await program.launch(['-startup']).exited, 0);
  assert.equal(await program.launch().exited, 0);
  assert.equal(desktop.recordedCalls('TrayAdd').length, 1);
  assert.equal(program.child.exitCode, null);
});

const LAUNCH_PAIRS = Number(process.env.VENDREL_LAUNCH_PAIRS ?? 5);

scenario(`two launches at once, ${LAUNCH_PAIRS} times: one runs, and the other's request opens its settings window`, async () => {
  for (let pair = 0; pair < LAUNCH_PAIRS; ++pair) {
    const program = new Program();
    desktop.forgetRecordedCalls();
    const launches = [program.launch(), program.launch()];
    assert.equal(await Promise.race(launches.map((child) => child.exited)), 0);
    const { process } = await desktop.until('the tray icon', () => desktop.recordedCalls('TrayAdd')[0]);
    await desktop.waitForWindow({ class: 'Vendrel.Settings', process });
    assert.equal(launches.filter((child) => child.exitCode === null).length, 1, `pair ${pair}`);
    await program.kill();
  }
});

scenario('a hot key that another program holds is reported once', async (context) => {
  assert.ok(await desktop.probe('holdHotkey', { key: VK_F1, hold: true }));
  context.after(() => desktop.probe('holdHotkey', { key: VK_F1, hold: false }));
  const program = await new Program().start();
  await program.waitForBalloon(/F1/);
  assert.deepEqual(program.balloons(), ['F1 已被占用或无法注册；请在相应功能设置中更换。\r\n']);
});

scenario('a hot key closes the open tray menu, which would keep the mouse from the tool', async () => {
  const program = await new Program().start();
  await program.openTrayMenu();
  await desktop.waitForWindow({ class: '#32768' });
  await desktop.post(program.mainWindow, WM_HOTKEY, SCREENSHOT_HOTKEY_ID);
  await desktop.waitForWindow({ name: 'ScreenSelector' });
  assert.deepEqual(await desktop.findWindows({ class: '#32768' }), []);
});

scenario('logging off is allowed, and ends the program in order', async () => {
  const program = await new Program().start();
  assert.equal(await desktop.send(program.mainWindow, WM_QUERYENDSESSION), 1);
  await desktop.send(program.mainWindow, WM_ENDSESSION, 1);
  assert.equal(await program.waitForExit(), 0);
  assert.equal(desktop.recordedCalls('TrayDelete').length, 1);
});

scenario('an empty config.json is recovered from its backup', async () => {
  const program = new Program({ config: '' });
  program.write('data/config.json.bak', JSON.stringify({ app: scheduleEndingIn(200) }));
  await program.start();
  assert.match(hints()[0], /03:(18|19|20):/);
  assert.ok(program.list('data').includes('config.json.corrupt-CBF29CE484222325'));
});

scenario('-preview writes the card in each layout, and fails with a code', async () => {
  const program = new Program();
  fs.mkdirSync(desktop.PICTURES, { recursive: true });
  for (const [switches, size] of [
    [['--layout0'], [420, 134]],
    [['--layout1', '--analog', '-show-progress'], [440, 246]],
    [['--layout2', '--analog'], [280, 346]],
    [['-layout2'], [360, 182]], // One dash: not a switch.
  ]) {
    const file = path.join(desktop.PICTURES, `card${switches[0]}.png`);
    assert.equal(await program.launch(['-preview', desktop.windowsPath(file), '--sample', ...switches]).exited, 0);
    const card = await desktop.readPicture(file);
    assert.deepEqual([card.width, card.height], size);
    assert.deepEqual([card.pixel(10, 10), card.pixel(card.width >> 1, card.height - 34)], [0x111b25, 0x293a47]);
  }
  assert.equal(await program.launch(['-preview', 'C:\\missing\\card.png']).exited, 1);
  assert.deepEqual(program.list('data'), []);
});

scenario('the binaries import only DLLs of Windows', async () => {
  const stage = path.join(desktop.BUILD, 'stage');
  const system = /^(advapi32|comctl32|comdlg32|d2d1|d3d11|dcomp|dxgi|gdi32|gdiplus|imm32|iphlpapi|kernel32|msimg32|msvcrt|ole32|oleaut32|shcore|shell32|shlwapi|user32|windowscodecs|winhttp|ws2_32|api-ms-win-.*)\.dll$/i;
  for (const file of fs.readdirSync(stage).filter((name) => /\.(exe|dll)$/.test(name))) {
    const headers = await desktop.run('x86_64-w64-mingw32-objdump', ['-p', path.join(stage, file)]);
    const imports = [...headers.matchAll(/DLL Name: (\S+)/g)].map((match) => match[1]);
    assert.ok(imports.length > 0);
    for (const library of imports) assert.match(library, system, file);
  }
});
