// The test desktop from outside: its windows, real mouse and keyboard input, and pictures of it.
import { execFile, spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import { setTimeout as delay } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';
import { inspect, promisify } from 'node:util';

if (!process.env.WINEPREFIX) {
  console.error('The end-to-end tests run on a test desktop of their own: ./dev test e2e/NAME, or scripts/desktop.sh node --test FILE');
  process.exit(2);
}

export const ROOT = fileURLToPath(new URL('../../..', import.meta.url));
export const BUILD = path.join(ROOT, 'build');
export const STANDINS = path.join(BUILD, 'standins');
export const PICTURES = path.join(BUILD, 'pictures');
export const DRIVE_C = path.join(process.env.WINEPREFIX, 'drive_c');
export const DPI = Number(process.env.VENDREL_DPI ?? 96);

/** The screen less the taskbar that the desktop may have. */
export const WORK_AREA = { x: 0, y: 0, width: 1920, height: 1080 - Number(process.env.VENDREL_TASKBAR ?? 0) };
export const isInWorkArea = ({ x, y, width, height }) =>
  x >= WORK_AREA.x && y >= WORK_AREA.y && x + width <= WORK_AREA.x + WORK_AREA.width && y + height <= WORK_AREA.y + WORK_AREA.height;

/** A design length in pixels of this desktop. */
export const scaled = (length) => Math.round((length * DPI) / 96);

export function windowsPath(file) {
  const inside = path.relative(DRIVE_C, file);
  return (inside.startsWith('..') ? `Z:${file}` : `C:/${inside}`).replaceAll('/', '\\');
}

/** Runs a Linux command and gives its output. */
export async function run(command, args, options = {}) {
  return (await promisify(execFile)(command, args.map(String), { maxBuffer: 1 << 28, ...options })).stdout;
}

/** Polls until the check gives something truthy, and gives that. A check that throws counts as "not yet". */
export async function until(what, check, timeoutMs = 30_000) {
  for (const deadline = Date.now() + timeoutMs; ; await delay(30)) {
    let cause;
    try {
      const result = await check();
      if (result) return result;
    } catch (error) {
      cause = error;
    }
    if (Date.now() > deadline) throw new Error(`Timed out waiting for ${what}`, { cause });
  }
}

let probeProcess;
const PROBE_TIMEOUT_MS = 60_000;
const pendingAnswers = [];

/** Asks tests/desktop/Probe.cpp. */
export function probe(command, args = {}) {
  if (!probeProcess) {
    probeProcess = spawn('wine', [path.join(STANDINS, 'probe.exe')], { stdio: ['pipe', 'pipe', 'inherit'] });
    readline.createInterface(probeProcess.stdout).on('line', (line) => {
      const { result, error } = JSON.parse(line);
      const { resolve, reject } = pendingAnswers.shift();
      if (pendingAnswers.length === 0) probeProcess.stdout.unref();
      error === undefined ? resolve(result) : reject(new Error(error));
    });
    probeProcess.unref();
    probeProcess.stdin.unref();
  }
  probeProcess.stdout.ref();
  probeProcess.stdin.write(`${JSON.stringify({ command, ...args })}\n`);
  // A probe that never answers would hold the test until CTest's time-out, and say nothing of where it stood.
  return new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`The probe did not answer "${command}" in ${PROBE_TIMEOUT_MS} ms`)),
      PROBE_TIMEOUT_MS,
    );
    timer.unref();
    const settle = (then) => (value) => {
      clearTimeout(timer);
      then(value);
    };
    pendingAnswers.push({ resolve: settle(resolve), reject: settle(reject) });
  });
}

function matches(window, { name, within, ...fields }) {
  return (
    (!name || `Vendrel.Name.${name}` in window.properties) &&
    (!within || (window.root === within.root && window.handle !== within.handle)) &&
    Object.entries({ visible: true, ...fields }).every(
      ([key, wanted]) => wanted === undefined || (wanted instanceof RegExp ? wanted.test(window[key]) : window[key] === wanted),
    )
  );
}

/**
 * The visible windows, children included, that match: by `class`, `text`, `process` or any other field (a value or a
 * RegExp), by a control's `name`, or `within` a top-level window. Each has x, y, width and height on the screen.
 */
export const findWindows = async (query = {}) => (await probe('windows')).filter((window) => matches(window, query));

// Wine calls a window visible, or active, a moment before the X server agrees; input sent in between would go astray.
const rootOf = async (window) => (await probe('windows')).find(({ handle }) => handle === window.root);
const xWindowOf = (root) => root.properties.__wine_x11_whole_window;

async function isOnScreen(window) {
  const id = xWindowOf(await rootOf(window));
  return !id || (await run('xwininfo', ['-id', id])).includes('IsViewable');
}

// Keys that reach any of a program's X windows go to the one that Wine calls focused.
async function hasKeyboard(window) {
  const focused = Number(await xdotool('getwindowfocus', '-f'));
  return (await probe('windows')).some((other) => other.process === window.process && xWindowOf(other) === focused);
}

export const waitForWindow = (query) =>
  until(`the window ${inspect(query)}`, async () => {
    const [window] = await findWindows(query);
    return window && (!window.visible || (await isOnScreen(window))) && (await findWindows(query))[0];
  });
export const waitForNoWindow = (query) =>
  until(`the window ${inspect(query)} to go`, async () => (await findWindows(query)).length === 0);
export const waitForActive = (window) =>
  until(`"${window.text}" to be active`, async () => (await probe('focus')).active === window.root && hasKeyboard(window));
export const waitForFocus = (window) =>
  until(`"${window.text}" to have the focus`, async () => (await probe('focus')).focus === window.handle);
export const textOf = (window) => probe('text', { window: window.handle });
export const send = (window, message, wParam = 0, lParam = 0) =>
  probe('send', { window: window.handle, message, wParam, lParam });
export const post = (window, message, wParam = 0, lParam = 0) =>
  probe('post', { window: window.handle, message, wParam, lParam });

/** A screen point from design coordinates inside a window. */
export const at = (window, x, y) => ({ x: window.x + scaled(x), y: window.y + scaled(y) });

// A target is a point, or a rectangle or window, which means its centre.
const pointOf = ({ x, y, width = 0, height = 0 }) => [x + (width >> 1), y + (height >> 1)];

export const xdotool = (...args) => run('xdotool', args);
export const moveMouse = (target) => xdotool('mousemove', ...pointOf(target));
export const click = (target, button = 1) => xdotool('mousemove', ...pointOf(target), 'click', button);
export const rightClick = (target) => click(target, 3);
export const doubleClick = (target) => xdotool('mousemove', ...pointOf(target), 'click', '--repeat', 2, '--delay', 30, 1);
/** Positive notches scroll down. */
export const wheel = (target, notches) =>
  xdotool('mousemove', ...pointOf(target), 'click', '--repeat', Math.abs(notches), '--delay', 20, notches > 0 ? 5 : 4);
/** Keys as xdotool names them: "F1", "ctrl+c", "Return". */
export const press = (...keys) => xdotool('key', ...keys);
export const type = (text) => xdotool('type', '--', text);

/** At a hand's pace, in a few steps. */
export async function drag(from, to, steps = 4) {
  const [start, end] = [pointOf(from), pointOf(to)];
  const moves = Array.from({ length: steps }, (_, step) => [
    'sleep', 0.04, 'mousemove', ...start.map((value, axis) => Math.round(value + ((end[axis] - value) * (step + 1)) / steps)),
  ]);
  await xdotool('mousemove', ...start, 'mousedown', 1, ...moves.flat(), 'sleep', 0.04, 'mouseup', 1);
}

/** Wine sees hot keys only while one of its windows has the keyboard. */
export async function focusDesktop() {
  await click({ x: 1900, y: Math.min(1000, WORK_AREA.height - 20) }); // Not on the taskbar.
  await waitForActive(await waitForWindow({ class: 'Progman' }));
}

const cropArguments = (area) => (area ? ['-crop', `${area.width}x${area.height}+${area.x}+${area.y}`, '+repage'] : []);

/** Saves the screen, or an area or window of it, as build/pictures/NAME.png, and gives the path. */
export async function takePicture(name, area) {
  const file = path.join(PICTURES, `${name}.png`);
  fs.mkdirSync(PICTURES, { recursive: true });
  await run('import', ['-silent', '-window', 'root', ...cropArguments(area), file]);
  return file;
}

function parsePixmap(bytes) {
  const [header, width, height] = /^P6\s(\d+)\s(\d+)\s255\s/.exec(bytes.toString('latin1', 0, 40));
  const data = bytes.subarray(header.length);
  return { width: +width, height: +height, data, pixel: (x, y) => data.readUIntBE((y * width + x) * 3, 3) };
}

/** {width, height, data, pixel(x, y)} of a picture file or of the screen; a pixel is 0xRRGGBB. */
export const readPicture = async (file) =>
  parsePixmap(await run('convert', [file, '-depth', 8, 'ppm:-'], { encoding: 'buffer' }));
export const readScreen = async (area) =>
  parsePixmap(await run('import', ['-silent', '-window', 'root', ...cropArguments(area), '-depth', 8, 'ppm:-'], { encoding: 'buffer' }));
export const screenPixel = async ({ x, y }) => (await readScreen({ x, y, width: 1, height: 1 })).pixel(0, 0);

/** The largest difference of two colours in any channel. */
export const colourDistance = (a, b) =>
  Math.max(...[0, 8, 16].map((shift) => Math.abs(((a >> shift) & 255) - ((b >> shift) & 255))));

/** What the stand-ins under tests/desktop have recorded, oldest first. */
export function recordedCalls(name) {
  const log = path.join(DRIVE_C, 'calls.log');
  const lines = fs.existsSync(log) ? fs.readFileSync(log, 'utf8').split('\n').slice(0, -1) : [];
  return lines.map((line) => JSON.parse(line)).filter(({ call }) => call === name);
}

export const forgetRecordedCalls = () => fs.rmSync(path.join(DRIVE_C, 'calls.log'), { force: true });

/** Clicks an item of the native popup menu that is showing, by its caption up to a tab. */
export async function chooseMenuItem(caption) {
  const menu = await waitForWindow({ class: '#32768' });
  const { items } = recordedCalls('PopupMenu').at(-1);
  const index = items.findIndex((item) => item.caption.split('\t')[0] === caption);
  if (index < 0) throw new Error(`No menu item "${caption}" in ${inspect(items)}`);
  const rows = (list) => list.reduce((sum, item) => sum + (item.caption ? 1 : 0.5), 0); // A separator is half a row.
  const y = Math.round(menu.y + (menu.height * (rows(items.slice(0, index)) + 0.5)) / rows(items));
  await click({ x: menu.x, width: menu.width, y });
}
