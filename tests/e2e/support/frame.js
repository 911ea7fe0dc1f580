// The region frame from outside: its windows, and where its buttons and menu items lie.
import * as desktop from './desktop.js';

export const FRAME = { class: 'Vendrel.RegionFrame' };
export const TOOLBAR = { class: 'Vendrel.FrameToolbar' };
export const GRIP = { class: 'Vendrel.FrameGrip' };
export const MENU = { class: 'Vendrel.FrameMenu' };
export const OVERLAY = { class: 'Vendrel.DrawOverlay' };
export const DRAW_TOOLS = { class: 'Vendrel.DrawTools' };
export const BORDER = { idle: 0x47749e, recording: 0xe64c50, paused: 0xe4a43b, live: 0xafdc98 };

// Design distances from the toolbar's left end or, when negative, from its right end. The size label drags the
// toolbar and opens its menu as its background does, and unlike the background it is there at every width.
const BUTTONS = { menu: 17, reselect: 45, size: 73, opacity: 160, sizeLabel: 100, pause: -158, start: -112, capture: -73, draw: -45, close: -17 };

const WDA_EXCLUDEFROMCAPTURE = 0x11;
export const isExcludedFromCapture = (window) => window.properties['StandIn.Affinity'] === WDA_EXCLUDEFROMCAPTURE;

export const storedRegion = ({ x, y, width, height }) => ({ left: x, top: y, width, height });

/** Presses the hot key and waits for the toolbar to have the keyboard. */
export async function openFrame(key = 'F2') {
  await desktop.focusDesktop();
  await desktop.press(key);
  await waitForToolbar();
}

export const waitForToolbar = async () => desktop.waitForActive(await desktop.waitForWindow(TOOLBAR));
export const waitForRegion = ({ x, y, width, height }) =>
  desktop.waitForWindow({ ...FRAME, x: x - 2, y: y - 2, width: width + 4, height: height + 4 });

export const waitForBorder = (colour) =>
  desktop.until(`the border to be ${colour.toString(16)}`, async () => {
    const [frame] = await desktop.findWindows(FRAME);
    return (await desktop.screenPixel({ x: frame.x, y: frame.y + 60 })) === colour;
  });

export async function toolbarPoint(name) {
  const toolbar = await desktop.waitForWindow(TOOLBAR);
  return desktop.at({ x: toolbar.x + (BUTTONS[name] < 0 ? toolbar.width : 0), y: toolbar.y }, BUTTONS[name], 15);
}

export const clickButton = async (name, button = 1) => desktop.click(await toolbarPoint(name), button);

export async function openMenu(name, button = 1) {
  await clickButton(name, button);
  const menu = await desktop.waitForWindow(MENU);
  const id = menu.properties.__wine_x11_whole_window;
  await desktop.until('the menu to have the X focus', async () => Number(await desktop.xdotool('getwindowfocus', '-f')) === id);
  return menu;
}

/** Holds the button until the focus has left the open menu: Wine cancels a menu that learns of that only afterwards. */
export async function clickButtonOverMenu(name) {
  await desktop.moveMouse(await toolbarPoint(name));
  await desktop.xdotool('mousedown', 1);
  await waitForToolbar().finally(() => desktop.xdotool('mouseup', 1));
}

/** The item that has this many items and separators above it. */
export const menuItem = (menu, items, separators = 0) => ({
  x: menu.x + desktop.scaled(60),
  y: menu.y + desktop.scaled(18) + items * desktop.scaled(27) + separators * desktop.scaled(7),
});

/** The drawing tools in their order, from 0 (the pointer) to 10 (clear). */
export const drawTool = (tools, index) => desktop.at(tools, 17 + (index % 2) * 30, 46 + (index >> 1) * 29);
