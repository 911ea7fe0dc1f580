// The settings window of a running program.
import * as desktop from './desktop.js';

// The middle of each navigation entry, in design pixels from the window's top.
const ENTRY_Y = {
  录像列表: 121, 截屏列表: 153, 截屏设置: 208, 录屏设置: 240, 桌面直播: 272,
  IM文件共享: 304, 鼠标样式: 359, 桌面时钟: 391, 快捷键: 423, 帮助与关于: 471,
};
const LB_GETCURSEL = 0x188;

export const ENTRIES = Object.keys(ENTRY_Y);
export const control = (name) => desktop.waitForWindow({ name });

export async function waitForSettings() {
  const window = await desktop.waitForWindow({ class: 'Vendrel.Settings' });
  await desktop.waitForActive(window);
  return window;
}

export const waitForEntry = (title) =>
  desktop.until(`the page ${title}`, async () => ENTRIES[await desktop.send(await control('NavList'), LB_GETCURSEL)] === title);

export async function showEntry(title) {
  await desktop.click(desktop.at(await waitForSettings(), 60, ENTRY_Y[title]));
  await waitForEntry(title);
}

/** Opens the window from the tray menu, on the page with this title, and gives it. */
export async function openSettings(program, title = '截屏设置') {
  await program.chooseFromTrayMenu('设置…');
  const window = await waitForSettings();
  await showEntry(title);
  return window;
}

/** Replaces the text of an edit, by typing. */
export async function retype(edit, text) {
  await desktop.click(edit);
  await desktop.waitForFocus(edit);
  await desktop.press('End', 'shift+Home', 'BackSpace');
  await desktop.type(text);
  await desktop.until(`the text ${text}`, async () => (await desktop.textOf(edit)) === text);
}

export const save = async () => desktop.click(await control('SettingsSave'));

export async function cancel() {
  await desktop.click(await control('WindowClose'));
  await desktop.waitForNoWindow({ class: 'Vendrel.Settings', visible: undefined });
}

/** Waits for a message box with this text, and closes it. */
export async function dismissMessage(text) {
  const message = await desktop.waitForWindow({ class: 'Static', text });
  await desktop.waitForActive(message);
  await desktop.press('Return');
  await desktop.waitForNoWindow({ handle: message.handle });
}
