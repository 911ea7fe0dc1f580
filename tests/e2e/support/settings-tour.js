// Opens every page of the settings window and keeps its picture in build/pictures/; run at two DPIs.
import assert from 'node:assert/strict';
import * as desktop from './desktop.js';
import { Program, scenario } from './program.js';
import * as settings from './settings.js';

scenario('every page opens and is drawn', async () => {
  const program = await new Program().start();
  const window = await settings.openSettings(program);
  // Shrunk to fit above the taskbar, the window gives up the difference from its page.
  assert.deepEqual([window.width, window.height], [desktop.scaled(720), Math.min(desktop.scaled(540), desktop.WORK_AREA.height)]);
  assert.ok(desktop.isInWorkArea(window));
  const shrunk = desktop.scaled(540) - window.height;
  const page = { ...desktop.at(window, 133, 40), width: desktop.scaled(580), height: desktop.scaled(451) - shrunk };
  const buttonsOf = { 'IM文件共享': ['开启服务'], 帮助与关于: ['保存', '取消'] };
  const seen = [(await desktop.readScreen(page)).data];
  for (const [index, title] of settings.ENTRIES.entries()) {
    await settings.showEntry(title);
    let previous;
    const picture = await desktop.until(`${title} to be drawn`, async () => {
      const { data } = await desktop.readScreen(page);
      const unchanged = previous?.filter((value, at) => value !== data[at]).length < data.length / 100; // Clocks tick.
      previous = data;
      return unchanged && !data.equals(seen.at(-1)) && data;
    });
    seen.push(picture);
    await desktop.takePicture(`settings-${index}-${desktop.DPI}`, window);
    for (const text of buttonsOf[title] ?? []) assert.ok(desktop.isInWorkArea(await desktop.waitForWindow({ text, within: window })), text);
  }
  if (shrunk > 0) await desktop.takePicture(`settings-above-taskbar-${desktop.DPI}`);
  assert.deepEqual(await desktop.findWindows({ class: '#32770' }), []); // No message box.
});
