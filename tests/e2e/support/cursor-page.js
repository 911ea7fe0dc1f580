// The cursor page by real input, with pictures of it in build/pictures/; run at two DPIs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { setTimeout as delay } from 'node:timers/promises';
import * as desktop from './desktop.js';
import { Program, scenario } from './program.js';
import * as settings from './settings.js';

const IDS = [32512, 32651, 32650, 32514, 32515, 32513, 32631, 32648, 32645, 32644, 32642, 32643, 32646, 32516, 32649, 32671, 32672];

const installed = () => desktop.recordedCalls('SetSystemCursor');

/** Waits until every system cursor has been set once to a theme of this size. */
export async function expectInstalled(size) {
  await desktop.until('17 cursors', () => installed().length >= IDS.length);
  const calls = installed();
  assert.deepEqual(calls.map((call) => [call.id, call.size]), IDS.map((id) => [id, size]));
  desktop.forgetRecordedCalls();
  return calls;
}

/** Waits until the user's cursor scheme has been reloaded, which alone brings animated cursors back. */
export async function expectReloaded() {
  await desktop.until('the scheme to be reloaded', () => desktop.recordedCalls('ReloadCursors').length === 1);
  assert.deepEqual(installed(), []);
  desktop.forgetRecordedCalls();
}

async function scrollToSettings() {
  const side = await settings.control('CursorDetails');
  await desktop.wheel(desktop.at(side, 100, 20), 15);
  await desktop.until('the end of the scrolling', async () => {
    const { y } = await settings.control('CursorHotspotX');
    return side.y + side.height - y >= desktop.scaled(48) - 2;
  });
}

scenario('a theme is chosen, sized and saved; cancelling changes nothing; the default comes back', async () => {
  const program = await new Program().start();
  const window = await settings.openSettings(program, '鼠标样式');
  await desktop.click(await desktop.waitForWindow({ text: '春日樱花' }));
  await desktop.click(await settings.control('CursorRole3'));
  await desktop.until('the busy hotspot', async () => (await desktop.textOf(await settings.control('CursorHotspotX'))) === '20');
  await desktop.takePicture(`cursor-page-${desktop.DPI}`, window);
  await scrollToSettings();
  await settings.retype(await settings.control('CursorSize'), '150');
  await settings.retype(await settings.control('CursorHotspotX'), '45');
  await desktop.click(await settings.control('CursorAnimated'));
  await desktop.takePicture(`cursor-page-settings-${desktop.DPI}`, window);
  assert.deepEqual(installed(), []);

  await settings.save();
  assert.deepEqual((await expectInstalled(60))[3].hotspot, [58, 30]);
  const saved = await desktop.until('the saved theme', () => program.config().cursor.enabled && program.config().cursor);
  assert.deepEqual(Object.entries(saved).slice(0, 8), Object.entries({
    selected: 3, assetVersion: 2, scale: 150, animated: false, enabled: true, dirty: true, hotx0: 3, hoty0: 3,
  }));
  assert.deepEqual(program.list('data/cursors'), IDS.map((_, role) => `${role}.cur`).sort());

  await desktop.click(await desktop.waitForWindow({ text: '橘子猫' }));
  await settings.cancel();
  assert.deepEqual(installed(), []);

  await settings.openSettings(program, '鼠标样式');
  await scrollToSettings();
  await desktop.click(await settings.control('CursorRestore'));
  await settings.save();
  await expectReloaded();
  await desktop.until('the theme to be off', () => !program.config().cursor.enabled);
  assert.deepEqual(program.config().cursor, { ...saved, enabled: false, dirty: false });
});

const DAMAGES = [
  { name: 'the first picture of the chosen theme', file: 'assets/cursors/0/00.png', balloon: true },
  { name: 'another picture of the chosen theme', file: 'assets/cursors/0/03.png', balloon: true },
  { name: 'the picture of a theme that is not chosen', file: 'assets/cursors/1/00.png', balloon: false },
  // Read only for the preview of the busy role, once the page is open.
  { name: 'the turning symbol of the chosen theme, switched off,', file: 'assets/cursors/0/03-symbol.png', balloon: false, enabled: false },
];

for (const { name, file, balloon, enabled = true } of DAMAGES) {
  scenario(`${name}, damaged, is named once on the page, with no message box`, async () => {
    const program = new Program({ config: { cursor: { enabled, selected: 0 } } });
    const bytes = fs.readFileSync(program.path(file));
    program.write(file, bytes.subarray(0, bytes.length >> 1)); // Cut short, as a failed copy leaves it.
    await program.start();
    const problem = `鼠标主题暂不可用：光标图片 ${desktop.windowsPath(program.path(file))} 无法读取：`;
    if (balloon) {
      const [text] = await program.waitForBalloon(/暂不可用/).then(() => program.balloons());
      assert.ok(text.startsWith(problem) && text.split(desktop.windowsPath(program.path(file))).length === 2, text);
    }
    const window = await settings.openSettings(program, '鼠标样式');
    await desktop.click(await settings.control('CursorRole3'));
    await delay(500); // A message box would come after the page's painting.
    assert.deepEqual(await desktop.findWindows({ class: '#32770', process: program.process }), []);
    await desktop.takePicture(`cursor-page-damaged-${name.replace(/\W+/g, '-')}-${desktop.DPI}`, window);
    assert.equal(program.balloons().length, balloon ? 1 : 0);
  });
}
