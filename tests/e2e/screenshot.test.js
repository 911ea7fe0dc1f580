import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as desktop from './support/desktop.js';
import { scenario } from './support/program.js';
import * as settings from './support/settings.js';
import * as shots from './support/screenshots.js';

const { EDITOR, INK, OVERLAY, PINNED, SELECTOR, TOOLS } = shots;
const AREA = { x: 400, y: 300, width: 400, height: 240 };
const known = shots.showKnownPicture();

const dimmed = (colour) => [0, 8, 16].reduce((sum, shift) => sum | (Math.round((((colour >> shift) & 255) * 140) / 255) << shift), 0);

/** The screen points at which a picture of the area is not the known one. */
function differences(picture, area) {
  assert.deepEqual([picture.width, picture.height], [area.width, area.height]);
  const points = [];
  for (let y = area.y; y < area.y + area.height; y++) {
    for (let x = area.x; x < area.x + area.width; x++) {
      if (picture.pixel(x - area.x, y - area.y) !== known.pixel(x, y)) points.push({ x, y });
    }
  }
  return points;
}

scenario('select, draw, undo, resize and copy: the clipboard and the history hold those pixels', async () => {
  const program = await shots.startProgram();
  await shots.editArea(AREA);
  await shots.waitForPixel({ x: 300, y: 400 }, dimmed(known.pixel(300, 400)));
  await shots.waitForPixel({ x: 600, y: 400 }, known.pixel(600, 400));
  await desktop.press('F1'); // Ignored while editing.

  await shots.clickTile('pen');
  await desktop.drag({ x: 450, y: 350 }, { x: 550, y: 350 });
  await desktop.drag({ x: 450, y: 450 }, { x: 550, y: 450 });
  await shots.waitForPixel({ x: 549, y: 450 }, INK);
  await desktop.press('ctrl+z');
  await shots.waitForPixel({ x: 549, y: 450 }, known.pixel(549, 450));

  await desktop.drag({ x: 397, y: 297 }, { x: 297, y: 247 });
  const resized = { x: 300, y: 250, width: 500, height: 290 };
  await shots.waitForBounds(EDITOR, resized);
  await shots.waitForPixel({ x: 350, y: 270 }, known.pixel(350, 270));
  await desktop.press('ctrl+c');
  for (const window of [EDITOR, OVERLAY, TOOLS, SELECTOR]) await desktop.waitForNoWindow(window);

  const copied = await shots.clipboardPicture();
  const drawn = differences(copied, resized);
  assert.ok(drawn.length >= 300 && drawn.every(({ x, y }) => x >= 448 && x <= 552 && Math.abs(y - 350) <= 1));
  assert.equal(copied.pixel(200, 100), INK);
  const [name, ...others] = program.list('screenshots');
  assert.match(name, /^截图-\d{8}-\d{6}-[0-9A-F]{6}\.png$/);
  assert.deepEqual(others, []);
  assert.ok((await desktop.readPicture(program.path('screenshots', name))).data.equals(copied.data));
  const [entry] = program.config().mediaLibrary;
  assert.deepEqual([entry.path.endsWith(name), entry.width, entry.height], [true, 500, 290]);
});

scenario('the inspector copies the colour under the pointer, in either format', async () => {
  await shots.startProgram();
  await shots.openSelector();
  const colour = known.pixel(640, 420);
  await desktop.moveMouse({ x: 640, y: 420 });
  const copies = (text) => shots.holding('c', () => desktop.until(text, async () => (await desktop.probe('clipboardText')) === text));
  await shots.holding('alt', async () => {
    await shots.waitForPixel({ x: 250, y: 420 }, shots.CROSSHAIR);
    await copies(`${colour >> 16}, ${(colour >> 8) & 255}, ${colour & 255}`);
    const decimal = await desktop.readScreen();
    await shots.holding('shift', () => desktop.until('the other format', async () => !(await desktop.readScreen()).data.equals(decimal.data)));
    await copies(`#${colour.toString(16).padStart(6, '0')}`);
  });
  await shots.waitForPixel({ x: 250, y: 420 }, known.pixel(250, 420));
  await desktop.press('Escape');
  await desktop.waitForNoWindow(SELECTOR);
});

scenario('a pinned image moves, zooms and rotates, and a click takes it as a window', async () => {
  const program = await shots.startProgram({ Screenshot: { SaveHistory: false } });
  await shots.editArea(AREA);
  await desktop.click({ x: 1500, y: 100 });
  await desktop.waitForNoWindow(OVERLAY);
  await desktop.drag(await desktop.waitForWindow(PINNED), { x: 1500, y: 320 });
  const moved = await shots.waitForBounds(PINNED, { ...AREA, x: 1300, y: 200 });
  await shots.waitForPixel({ x: 1310, y: 220 }, known.pixel(410, 320));

  await shots.chooseFromMenu(moved, '缩放', '50%');
  await shots.chooseFromMenu(await desktop.waitForWindow({ ...PINNED, width: 200 }), '图像处理', '顺时针旋转 90°');
  const rotated = { x: 1300, y: 200, width: 120, height: 200 };
  await shots.waitForBounds(PINNED, rotated);
  await desktop.doubleClick(rotated);
  const copied = await shots.clipboardPicture();
  assert.deepEqual([copied.width, copied.height, copied.pixel(239, 0)], [240, 400, known.pixel(400, 300)]);

  await shots.openSelector();
  await desktop.click(rotated);
  await desktop.waitForActive(await shots.waitForBounds(EDITOR, rotated));
  await desktop.press('Escape');
  await desktop.waitForNoWindow(EDITOR);
  assert.deepEqual(program.list('screenshots'), []);
  assert.equal(await program.quit(), 0);
});

scenario('the pen draws on a pinned picture at 50 %, and nothing else of it changes', async () => {
  await shots.startProgram({ Screenshot: { SaveHistory: false } });
  await shots.editArea(AREA);
  await desktop.click({ x: 1500, y: 100 });
  await desktop.waitForNoWindow(OVERLAY);
  await shots.chooseFromMenu(await shots.waitForBounds(PINNED, AREA), '缩放', '50%');
  const half = { ...AREA, width: 200, height: 120 };
  await shots.chooseFromMenu(await shots.waitForBounds(PINNED, half), '显示工具栏');
  await shots.clickTile('pen');
  const before = await desktop.readScreen(half);

  // Image row 80 and the rows on either side take the ink, so window row 40 is ink alone.
  await desktop.drag({ x: 420, y: 340 }, { x: 580, y: 340 });
  await shots.waitForPixel({ x: 500, y: 340 }, INK);
  const after = await desktop.readScreen(half);
  await desktop.takePicture('pen-on-pinned-picture-at-50', { ...half, x: half.x - 20, y: half.y - 20, width: 240, height: 160 });
  const changed = [];
  for (let y = 0; y < half.height; y++) {
    for (let x = 0; x < half.width; x++) if (after.pixel(x, y) !== before.pixel(x, y)) changed.push({ x, y });
  }
  assert.ok(changed.every(({ x, y }) => x >= 16 && x <= 184 && Math.abs(y - 40) <= 2));
  assert.ok(changed.filter(({ y }) => y === 40).length >= 150);
});

scenario('saving asks for a path; cancelling that saves nothing', async () => {
  const program = await shots.startProgram();
  const editor = await shots.editArea(AREA);
  for (const key of ['Escape', 'Return']) {
    await shots.clickButton('保存');
    await desktop.waitForActive(await desktop.waitForWindow({ text: '保存截图' }));
    assert.deepEqual(program.list('screenshots'), []);
    await desktop.press(key);
    await desktop.waitForNoWindow({ text: '保存截图' });
    await desktop.waitForWindow({ ...EDITOR, enabled: true });
  }
  await desktop.until('the library entry', () => program.config().mediaLibrary.length);
  const [name] = program.list('screenshots');
  assert.match(name, /^截图-\d{8}-\d{6}\.png$/);
  assert.deepEqual(differences(await desktop.readPicture(program.path('screenshots', name)), AREA), []);
  await desktop.doubleClick(editor);
  await desktop.waitForNoWindow(EDITOR);
  assert.deepEqual([program.list('screenshots'), program.balloons()], [[name], []]);
});

scenario('a refused copy and a failed history copy are reported, and the picture stays', async () => {
  const program = await shots.startProgram();
  fs.writeFileSync(program.path('screenshots'), 'not a folder');
  await shots.editArea(AREA);
  await desktop.probe('holdClipboard', { hold: true });
  await desktop.press('ctrl+c');
  await program.waitForBalloon(/^剪贴板/).finally(() => desktop.probe('holdClipboard', { hold: false }));
  await shots.clickButton('贴到屏幕');
  await program.waitForBalloon(/^截图已保留，但保存失败：./);
  await shots.waitForBounds(PINNED, AREA);
});

scenario('a new screenshot appears in the list that is showing', async () => {
  const program = await shots.startProgram();
  await settings.openSettings(program, '截屏列表');
  await desktop.waitForWindow({ name: 'MediaFiles' });
  await shots.editArea(AREA);
  await desktop.press('Return');
  const LVM_GETITEMCOUNT = 0x1004;
  await desktop.until('its row', async () => (await desktop.send(await settings.control('MediaFiles'), LVM_GETITEMCOUNT)) === 1);
});

scenario('a run killed while it reads the text of a screenshot leaves no copy of it after the next start', async () => {
  const program = await shots.startProgram();
  fs.cpSync(`${desktop.STANDINS}/python`, program.path('runtime/python'), { recursive: true });
  program.write('runtime/python/Lib/site-packages/rapidocr_onnxruntime/behaviour.py', 'import time\nwhile True: time.sleep(1)\n');
  await shots.editArea(AREA);
  await desktop.press('o');
  const copy = await desktop.until('the copy for the reader', () =>
    program.list('data/Sessions').map((folder) => `data/Sessions/${folder}/capture.png`).find((file) => fs.existsSync(program.path(file))));
  assert.match(copy, /^data\/Sessions\/ocr-\{[0-9A-F-]{36}\}\/capture\.png$/);
  await program.kill();
  assert.ok(fs.existsSync(program.path(copy)));

  await program.start();
  assert.deepEqual(program.list('data/Sessions'), []);
});
