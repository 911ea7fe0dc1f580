// The settings window in the real program: the ways to open it, and what saving and cancelling do.
import assert from 'node:assert/strict';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';
import * as settings from './support/settings.js';

const { control } = settings;
const [VK_F1, VK_F4] = [0x70, 0x73];
const RUN_KEY = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run';

async function hotkeyIsFree(key) {
  return (await desktop.probe('holdHotkey', { key, hold: true })) && desktop.probe('holdHotkey', { key, hold: false });
}

scenario('the tray, -library and a second launch open one window on the right page', async () => {
  const program = await new Program().start(['-library']);
  const window = await settings.waitForSettings();
  await settings.waitForEntry('录像列表');
  assert.deepEqual([window.width, window.height], [720, 540]);

  await desktop.click(await control('WindowMinimize'));
  await desktop.waitForNoWindow({ class: 'Vendrel.Settings' });
  assert.equal(await program.launch().exited, 0);
  assert.equal((await settings.waitForSettings()).handle, window.handle);
  await settings.waitForEntry('截屏设置');

  await program.clickTrayIcon();
  await settings.waitForEntry('录像列表');
  await settings.cancel();
  assert.equal(await program.quit(), 0);
});

scenario('a hot key, a folder and start with Windows are saved, take effect and survive a restart', async () => {
  const program = await new Program().start();
  await settings.openSettings(program);
  assert.ok(!(await hotkeyIsFree(VK_F1)));
  await desktop.click(await control('GlobalHotkey_0'));
  await desktop.waitForWindow({ class: 'ComboLBox' });
  assert.ok(await hotkeyIsFree(VK_F1), 'hot keys are off while one is being chosen');
  await desktop.press('Down', 'Down', 'Down', 'Return');
  await desktop.waitForNoWindow({ class: 'ComboLBox' });
  await settings.retype(await control('ScreenshotFolderEdit'), `${desktop.windowsPath(program.folder)}\\shots`);

  await settings.showEntry('帮助与关于');
  await desktop.click(await control('ApplicationAutoStart'));
  await settings.save();
  await desktop.until('the saved keys', () => program.config().tools.Screenshot.Hotkey === 'F4');
  await desktop.until('the new key to be registered', () => desktop.recordedCalls('HotkeysReset').length > 3 && hotkeyIsFree(VK_F1));
  await desktop.send(program.mainWindow, 0);
  assert.ok(!(await hotkeyIsFree(VK_F4)));
  assert.equal(program.config().tools.Screenshot.Directory, 'shots');
  assert.equal(program.config().application.General.AutoStart, true);
  const entry = await desktop.run('wine', ['reg', 'query', RUN_KEY, '/v', 'Quenlith']);
  assert.ok(entry.includes(`"${desktop.windowsPath(program.path('Vendrel.exe'))}" -startup`), entry);

  assert.equal(await program.quit(), 0);
  await program.start();
  await settings.openSettings(program, '快捷键');
  assert.equal(await desktop.textOf(await control('GlobalHotkey_6')), 'F4');
});

scenario('invalid input shows its message and writes nothing, and cancelling forgets it', async () => {
  const program = await new Program().start();
  await settings.openSettings(program, '桌面直播');
  await settings.retype(await control('LivePortEdit'), '70000');
  await settings.save();
  await settings.dismissMessage('数值范围为 1024 到 65535');

  // The page still switches, and is drawn.
  await settings.showEntry('截屏设置');
  await settings.dismissMessage('数值范围为 1024 到 65535');
  const edit = await control('ScreenshotFolderEdit');
  await desktop.until('the page to be drawn', async () => (await desktop.screenPixel(desktop.at(edit, 100, -6))) === 0xdbe1e9);

  await settings.cancel();
  assert.deepEqual(program.list('data'), []);
  await settings.openSettings(program, '桌面直播');
  assert.equal(await desktop.textOf(await control('LivePortEdit')), '8765');
});
