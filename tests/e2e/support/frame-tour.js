// Every window of the region frame, used with the real mouse and keyboard. It leaves a picture of each.
import assert from 'node:assert/strict';
import { inspect } from 'node:util';
import * as desktop from './desktop.js';
import * as frame from './frame.js';
import { Program, scenario } from './program.js';

const REGION = { x: 300, y: 120, width: 720, height: 480 };
const RIGHT_BUTTON = 3;
const [PANEL, HOT, RED] = [0xfafafa, 0xe8edf4, 0xef4444];

// At 200 % the menus and the drawing tools reach further.
const PICTURE_AREA = desktop.DPI > 144 ? undefined : { x: 260, y: 50, width: 1000, height: 900 };
const picture = (name) => desktop.takePicture(`frame-${name}-${desktop.DPI}`, PICTURE_AREA);
const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
const waitForPixel = (point, colour) =>
  desktop.until(`${colour.toString(16)} at ${point.x}, ${point.y}`, async () => (await desktop.screenPixel(point)) === colour);

async function start(region = REGION) {
  const program = await new Program({ config: { 'recording-frame': frame.storedRegion(region) } }).start();
  await frame.openFrame();
  return program;
}

async function waitForMenu(width) {
  const menu = await desktop.waitForWindow({ ...frame.MENU, width: desktop.scaled(width) });
  await waitForPixel({ x: menu.x + 3, y: menu.y + 30 }, PANEL);
  return menu;
}

/** Opens a menu of the toolbar, which must lie in the work area and leave the whole toolbar in view. */
async function openClearMenu(name, width) {
  await frame.openMenu(name);
  const menu = await waitForMenu(width);
  const toolbar = await desktop.waitForWindow(frame.TOOLBAR);
  assert.ok(!overlap(menu, toolbar), inspect({ menu, toolbar }));
  assert.ok(desktop.isInWorkArea(menu), inspect(menu));
  return menu;
}

async function hover(menu, items, separators) {
  const item = frame.menuItem(menu, items, separators);
  await desktop.moveMouse(item);
  await waitForPixel({ x: menu.x + desktop.scaled(9), y: item.y }, HOT);
}

async function answer(caption, text) {
  await desktop.waitForActive(await desktop.waitForWindow({ text: caption }));
  await desktop.type(text);
  await desktop.press('Return');
  await desktop.waitForNoWindow({ text: caption });
}

scenario('the menus open, replace each other, run their items and close', async () => {
  const program = await start();
  const stored = () => program.config()['recording-frame'];
  const main = await frame.openMenu('menu');
  await hover(main, 6, 2);
  const countdown = await waitForMenu(220);
  await hover(countdown, 3);
  await picture('main-menu');
  for (const query of [frame.FRAME, frame.TOOLBAR, frame.GRIP, frame.MENU]) assert.ok((await desktop.findWindows(query)).every(frame.isExcludedFromCapture));
  await desktop.click(frame.menuItem(countdown, 3));
  await desktop.until('the delay to be stored', () => stored().delay === 3);
  await desktop.waitForNoWindow(frame.MENU);

  await frame.openMenu('menu');
  await frame.clickButtonOverMenu('menu');
  await desktop.waitForNoWindow(frame.MENU);

  await openClearMenu('size', 300);
  await picture('size-menu');
  await frame.clickButtonOverMenu('opacity');
  const opacity = await waitForMenu(116);
  await hover(opacity, 2);
  await picture('opacity-menu');
  await desktop.press('Down', 'Return');
  await desktop.until('the opacity to be stored', () => stored().opacity === 70);

  await hover(await frame.openMenu('sizeLabel', RIGHT_BUTTON), 9, 2);
  await waitForMenu(220);
  await picture('adjust-menu');
  await desktop.click({ x: 1800, y: 900 });
  await desktop.waitForNoWindow(frame.MENU);
});

scenario('without room below its toolbar, a menu opens above or beside it', async () => {
  // The toolbar docks above a region this low, and the room below it is less than a tall menu needs.
  await start({ x: 300, y: desktop.WORK_AREA.height - 300, width: 720, height: 240 });
  await openClearMenu('size', 300);
  await picture('size-menu-low');
  await desktop.press('Escape');
  await desktop.waitForNoWindow(frame.MENU);
  await openClearMenu('menu', 300);
});

scenario('the frame is sized by its border, its grip and the size dialog, and comes back where it was closed', async () => {
  await start();
  await desktop.drag({ x: REGION.x - 1, y: 300 }, { x: REGION.x + 39, y: 350 });
  await frame.waitForRegion({ ...REGION, x: 340, width: 680 });
  await desktop.drag(await desktop.waitForWindow(frame.GRIP), { x: 100, y: 100 });
  await frame.waitForRegion({ x: 340, y: 120, width: 316, height: 126 });
  await picture('smallest');

  await desktop.press('ctrl+u');
  await answer('区域尺寸', '300x200');
  const complaint = await desktop.waitForWindow({ text: '请输入不小于 316x126 的尺寸。' });
  await desktop.click(await desktop.waitForWindow({ class: 'Button', within: complaint }));
  await desktop.waitForNoWindow({ handle: complaint.handle });
  await desktop.click(frame.menuItem(await frame.openMenu('size'), 13, 1));
  await answer('区域尺寸', '800 X 450');
  const typed = { x: 340, y: 120, width: 800, height: 450 };
  await frame.waitForRegion(typed);

  await frame.clickButton('close');
  await desktop.waitForNoWindow({ ...frame.FRAME, visible: undefined });
  await frame.openFrame();
  await frame.waitForRegion(typed);
});

scenario('the drawing tools draw over the region, and the drawing moves with the frame', async () => {
  await start();
  await desktop.press('ctrl+alt+d');
  const tools = await desktop.waitForWindow(frame.DRAW_TOOLS);
  assert.ok(frame.isExcludedFromCapture(tools));
  // At 200 % the toolbar is wider than the region; the tools stay clear of both.
  for (const other of [await desktop.waitForWindow(frame.TOOLBAR), REGION]) assert.ok(!overlap(tools, other), inspect(other));
  assert.ok(!frame.isExcludedFromCapture(await desktop.waitForWindow(frame.OVERLAY)));
  for (const tool of [2, 3, 4, 5, 6, 7]) {
    await desktop.click(frame.drawTool(tools, tool));
    await desktop.drag({ x: 180 + tool * 90, y: 200 }, { x: 250 + tool * 90, y: 300 });
  }
  await desktop.click(frame.drawTool(tools, 8));
  await desktop.click({ x: 400, y: 400 });
  await answer('文字标注', 'Look here');

  await desktop.click(frame.drawTool(tools, 1));
  await desktop.drag({ x: 400, y: 500 }, { x: 800, y: 500 });
  const onStroke = { x: 600, y: 500 };
  await waitForPixel(onStroke, RED);
  await picture('drawing');
  await desktop.press('ctrl+z');
  await desktop.until('the stroke to go', async () => (await desktop.screenPixel(onStroke)) !== RED);
  await desktop.press('ctrl+y', 'Escape');
  await desktop.waitForNoWindow(frame.DRAW_TOOLS);
  const handle = await frame.toolbarPoint('sizeLabel');
  await desktop.drag(handle, { x: handle.x, y: handle.y + 50 });
  await waitForPixel({ x: 600, y: 550 }, RED);
});
