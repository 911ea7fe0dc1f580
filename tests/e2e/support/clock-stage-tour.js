// The layout editor and the clock dialog on a high-DPI desktop; run at two DPIs.
import assert from 'node:assert/strict';
import * as page from './clock-page.js';
import * as desktop from './desktop.js';
import { Program, scenario } from './program.js';
import * as settings from './settings.js';

scenario('the layout editor shows a clock where, and as large as, the desktop does', async () => {
  await page.setWallpaper('#205088', '#703870');
  const program = await new Program(page.withClocks({ template: 24, enabled: true, x: 100, y: 200 })).start();
  const widget = await desktop.waitForWindow({ class: 'Vendrel.V16.Widget' });
  await settings.openSettings(program, '桌面时钟');
  await page.openStage();
  assert.equal((await settings.control('ClockLayoutToolbar')).width, desktop.scaled(540));
  const corner = { x: widget.x + widget.width, y: widget.y + widget.height };
  await desktop.until('the handle at its corner', async () => (await desktop.screenPixel(corner)) === 0xffffff);
  await desktop.takePicture(`clock-stage-${desktop.DPI}`, await settings.control('ClockLayoutToolbar'));

  await page.openClockDialog(widget);
  assert.equal((await settings.control('ClockDraftTabs')).width, desktop.scaled(408));
  const dialog = await desktop.waitForWindow({ name: 'ClockDraftDialog' });
  for (const name of ['ClockDraftCancel', 'ClockDraftApply']) assert.ok(desktop.isInWorkArea(await settings.control(name)), name);
  await desktop.takePicture(`clock-dialog-${desktop.DPI}`, desktop.WORK_AREA.height < 1080 ? undefined : dialog);
});
