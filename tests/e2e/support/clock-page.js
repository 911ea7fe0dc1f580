// The clock page of the settings window, and the layout editor that it opens.
import fs from 'node:fs';
import path from 'node:path';
import * as desktop from './desktop.js';
import { control } from './settings.js';

// The middle of each filter, in design pixels from the bar's left edge.
const FILTER_X = { 已启用: 25, 全部: 76, 圆盘时钟: 132, 普通时钟: 199, 下班倒计时: 271, 计时工具: 344, 多国时钟: 411 };
const WM_NULL = 0;

export const withClocks = (...instances) => ({ config: { schemaVersion: 1, widgets: { instances } } });
export const storedClocks = (program) => program.config().widgets.instances;

export async function chooseFilter(caption) {
  await desktop.click(desktop.at(await control('ClockFilter'), FILTER_X[caption], 13));
  await desktop.waitForFocus(await control('ClockFilter'));
  await desktop.send(await control('ClockFilter'), WM_NULL); // Answered once the cards have been filled.
}

/** Turns the wheel over the editor column until the control is in sight and at rest, and gives it. */
export async function reveal(name) {
  const editor = await control('ClockEditor');
  let previous;
  return desktop.until(`${name} to come into sight`, async () => {
    const target = await control(name);
    const notches = Math.trunc((target.y - editor.y - editor.height / 2) / desktop.scaled(54));
    if (target.y < editor.y || target.y + target.height > editor.y + editor.height) await desktop.wheel(desktop.at(editor, 4, 100), notches);
    else if (previous === target.y) return target;
    previous = target.y;
  });
}

export async function openStage() {
  await desktop.click(await control('ClockArrange'));
  const stage = await control('ClockLayoutStage');
  await desktop.waitForActive(stage);
  return stage;
}

export async function openClockDialog(pointOnClock) {
  await desktop.rightClick(pointOnClock);
  await desktop.chooseMenuItem('配置此时钟');
  await desktop.waitForActive(await control('ClockDraftDialog'));
  return control('ClockDraftDialog');
}

/** Has the stand-in shell name a picture, from one colour at the top to another at the bottom, as the wallpaper. */
export async function setWallpaper(top, bottom) {
  await desktop.run('convert', ['-size', '960x540', `gradient:${top}-${bottom}`, '-depth', 8, path.join(desktop.DRIVE_C, 'wallpaper.png')]);
  fs.writeFileSync(path.join(desktop.DRIVE_C, 'wallpaper.json'), JSON.stringify({ path: 'C:\\wallpaper.png' }));
}
