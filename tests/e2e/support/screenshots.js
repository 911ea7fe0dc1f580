// Taking screenshots with the real program, over a picture whose pixels are known.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { after, before } from 'node:test';
import * as desktop from './desktop.js';
import { Program } from './program.js';

export const SELECTOR = { name: 'ScreenSelector' };
export const OVERLAY = { name: 'CaptureEditOverlay' };
export const EDITOR = { text: '截图编辑' };
export const PINNED = { text: '截图 · 拖动图片移动' };
export const TOOLS = { text: '截图工具' };
export const INK = 0xff4d28;
export const CROSSHAIR = 0xb9d9e9;

const MENU = { class: '#32768' };
const PICTURE_AREA = { x: 200, y: 150, width: 1100, height: 700 };
const TILES = ['move', 'rectangle', 'ellipse', 'arrow', 'pen', 'highlighter', 'mosaic', 'text', 'eraser', 'undo', 'redo', 'colour'];

/**
 * Keeps a busy picture on the screen for the tests of a file; `decorate` may change its file first. `pixel(x, y)` of
 * the result is the screen's.
 */
export function showKnownPicture(decorate = async () => {}) {
  const known = {};
  let viewer;
  before(async () => {
    const { x, y, width, height } = PICTURE_AREA;
    const file = path.join(desktop.DRIVE_C, 'known.png');
    await desktop.run('convert', ['-seed', 7, '-size', `${width}x${height}`, 'plasma:', '-depth', 8, file]);
    await decorate(file);
    const picture = await desktop.readPicture(file);
    known.pixel = (left, top) => picture.pixel(left - x, top - y);
    const input = ['-f', 'image2', '-i', file, '-left', x, '-top', y];
    viewer = spawn('ffplay', ['-noborder', '-an', ...input].map(String), { stdio: 'ignore' });
    await desktop.until('the picture', async () => (await desktop.readScreen(PICTURE_AREA)).data.equals(picture.data));
  });
  after(() => viewer.kill());
  return known;
}

export async function startProgram(tools = {}) {
  const program = await new Program({ config: { schemaVersion: 1, tools } }).start();
  await desktop.focusDesktop();
  return program;
}

export async function openSelector() {
  await desktop.press('F1');
  const selector = await desktop.waitForWindow(SELECTOR);
  await desktop.waitForActive(selector);
  return selector;
}

/** Waits for a window to have these bounds. */
export const waitForBounds = (query, { x, y, width, height }) => desktop.waitForWindow({ ...query, x, y, width, height });

/** From the hot key to the editor over that area. */
export async function editArea(area) {
  await openSelector();
  await desktop.drag({ x: area.x, y: area.y }, { x: area.x + area.width, y: area.y + area.height });
  const editor = await waitForBounds(EDITOR, area);
  await desktop.waitForWindow(TOOLS);
  await desktop.waitForActive(editor);
  return editor;
}

export const clickTile = async (name) => desktop.click(desktop.at(await desktop.waitForWindow(TOOLS), 23 + 32 * TILES.indexOf(name), 21));

const xWindowOf = (window) => window.properties.__wine_x11_whole_window;

/** A change of focus that is still under way in the window manager would cancel a press, a menu or a list. */
const settleFocusOn = (window, askForFocus) =>
  desktop.until(`the focus to settle on "${window.text}"`, async () => {
    if (Number(await desktop.xdotool('getwindowfocus', '-f')) === xWindowOf(window)) return true;
    await askForFocus();
  });

async function focusTools() {
  const tools = await desktop.waitForWindow({ ...TOOLS, enabled: true });
  await settleFocusOn(tools, () => desktop.click(desktop.at(tools, 300, 56))); // Between its controls.
  return tools;
}

export const clickButton = async (text) => desktop.click(await desktop.waitForWindow({ text, within: await focusTools() }));

export const waitForPixel = (point, colour) =>
  desktop.until(`${colour.toString(16)} at ${point.x}, ${point.y}`, async () => (await desktop.screenPixel(point)) === colour);

/** The inspector's keys are polled, so each is held until it has had its effect. */
export async function holding(key, body) {
  await desktop.xdotool('keydown', key);
  await body().finally(() => desktop.xdotool('keyup', key));
}

export async function clipboardPicture() {
  const file = path.join(desktop.DRIVE_C, 'clipboard.png');
  await desktop.until('a picture on the clipboard', () => desktop.probe('saveClipboardImage', { path: desktop.windowsPath(file) }));
  return desktop.readPicture(file);
}

async function openMenu(window) {
  // Not by a click: X hands that to the shadow, which only Wine knows to be click-through.
  await settleFocusOn(window, () => desktop.xdotool('windowactivate', xWindowOf(window)));
  await desktop.rightClick(window);
  return desktop.waitForWindow(MENU);
}

const SUBMENUS = {
  缩放: ['25%', '50%', '75%', '100%', '150%', '200%', '400%'],
  图像处理: ['顺时针旋转 90°', '水平翻转', '垂直翻转', '灰度'],
};

/** An item of a window's context menu, or of one of its submenus. */
export async function chooseFromMenu(window, caption, subCaption) {
  const menu = await openMenu(window);
  await desktop.chooseMenuItem(caption);
  if (subCaption) {
    const submenu = await desktop.until('the submenu', async () => (await desktop.findWindows(MENU)).find(({ handle }) => handle !== menu.handle));
    const { x, y, width, height } = await desktop.waitForWindow({ handle: submenu.handle });
    const items = SUBMENUS[caption];
    await desktop.click({ x, width, y: Math.round(y + (height * (items.indexOf(subCaption) + 0.5)) / items.length) });
  }
  await desktop.waitForNoWindow(MENU);
}

/** Uses every tool and opens every window once, leaving pictures of them. */
export async function tour(known) {
  // At 200 % the inspector and the tool window reach the bottom of the screen.
  const area = desktop.DPI > 144 ? undefined : { x: 0, y: 0, width: 1400, height: 950 };
  const picture = (name) => desktop.takePicture(`screenshot-${name}-${desktop.DPI}`, area);
  await startProgram();
  await openSelector();
  await desktop.xdotool('mousemove', 300, 250, 'mousedown', 1, 'mousemove', 1000, 650);
  await holding('alt', () => waitForPixel({ x: 250, y: 650 }, CROSSHAIR).then(() => picture('selector')));
  await desktop.xdotool('mouseup', 1);
  const editor = await waitForBounds(EDITOR, { x: 300, y: 250, width: 700, height: 400 });
  await waitForBounds(TOOLS, { x: 300, y: 650 + desktop.scaled(8), width: desktop.scaled(456), height: desktop.scaled(112) });

  for (const [index, tool] of ['rectangle', 'ellipse', 'arrow', 'pen', 'highlighter', 'mosaic'].entries()) {
    await clickTile(tool);
    await desktop.drag({ x: 320 + 110 * index, y: 280 }, { x: 410 + 110 * index, y: 400 });
  }
  await clickTile('eraser');
  await desktop.drag({ x: 300 + desktop.scaled(8), y: 340 }, { x: 340, y: 340 }); // Beyond the reach of the edge's grip.
  await waitForPixel({ x: 320, y: 300 }, INK);
  await waitForPixel({ x: 320, y: 340 }, known.pixel(320, 340));

  await desktop.click(desktop.at(await desktop.waitForWindow(TOOLS), 54 + 28 * 6 + 13, 57));
  await clickTile('text');
  await focusTools();
  await desktop.click(await desktop.waitForWindow({ class: 'ComboBox' }));
  const widths = await desktop.waitForWindow({ class: 'ComboLBox' });
  await picture('widths');
  await desktop.click({ x: widths.x, width: widths.width, y: widths.y + Math.round((widths.height * 7) / 8) });
  await desktop.waitForNoWindow({ class: 'ComboLBox' });

  await desktop.click({ x: 340, y: 480 });
  await desktop.waitForActive(await desktop.waitForWindow({ text: '文字标注' }));
  await desktop.type('Hello');
  await picture('text');
  await desktop.press('Return');
  const textArea = { x: 340, y: 480, width: 120, height: 90 };
  await desktop.waitForNoWindow({ text: '文字标注' });
  await desktop.until('white text', async () => (await desktop.readScreen(textArea)).data.includes(Buffer.alloc(3, 255)));

  await clickButton('更多颜色…');
  await desktop.waitForActive(await desktop.waitForWindow({ class: '#32770' }));
  await desktop.press('Return');
  await desktop.waitForWindow({ ...EDITOR, enabled: true });
  await clickTile('pen');
  await desktop.drag({ x: 500, y: 600 }, { x: 600, y: 600 });
  await waitForPixel({ x: 550, y: 604 }, 0xffffff);
  await picture('editor');

  await clickButton('贴到屏幕');
  await desktop.waitForNoWindow({ ...OVERLAY, visible: undefined });
  await desktop.waitForNoWindow(TOOLS);
  await chooseFromMenu(editor, '显示工具栏');
  await desktop.waitForWindow({ text: '收起工具栏' });
  await openMenu(editor);
  await picture('pinned');
  await desktop.chooseMenuItem('关闭');
  await desktop.waitForNoWindow(PINNED);
  await desktop.waitForNoWindow(TOOLS);
}
