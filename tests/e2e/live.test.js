// Live streaming in the real program: from the frame on the screen to the video in a browser.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { setTimeout as delay } from 'node:timers/promises';
import { openPage, takePagePicture } from './support/browser.js';
import * as desktop from './support/desktop.js';
import * as frame from './support/frame.js';
import * as live from './support/live.js';
import { freePort, Program, scenario } from './support/program.js';
import * as settings from './support/settings.js';

const REGION = { x: 60, y: 860, width: 321, height: 181 }; // Clear of the tray's balloons, which take clicks.
const [PATCH, BESIDE_PATCH] = [{ x: 200, y: 110 }, { x: 40, y: 110 }]; // In the region.
const [ORANGE, GREEN] = [0xe07020, 0x30b050];
const END_WAIT_MS = 20_000; // How long the bridge holds a page's question whether the stream has ended.
const TOLERANCE = { 'the stream': 8, 'the video': 24 }; // Chromium takes untagged BT.601 for BT.709.

async function startProgram({ installed = true, env = {} } = {}) {
  const tools = { Live: { Port: await freePort(), MaxViewers: 1 } };
  const program = new Program({ config: { 'live-frame': frame.storedRegion(REGION), tools } });
  if (installed) live.installLiveComponent(program);
  return program.start([], { env: { ...process.env, ...env } });
}

const sessionOf = (program) => live.readSession(program.path('data/Sessions', program.list('data/Sessions')[0]));

async function startStream(program) {
  await frame.openFrame('F3');
  await frame.clickButton('start');
  await frame.waitForBorder(frame.BORDER.live);
  return sessionOf(program);
}

async function openLivePage(program) {
  await desktop.wheel(await settings.openSettings(program, '桌面直播'), 30);
}

const waitForButton = (text) => desktop.waitForWindow({ name: 'LiveButton', text });
const waitForAddress = () =>
  desktop.until('the address', async () => desktop.textOf(await settings.control('LiveAccessURL')));

/** The status line has no window to ask, so it is compared as pixels. */
async function statusLine() {
  const { x, y } = desktop.at(await settings.control('LiveAccessURL'), -12, -70);
  return (await desktop.readScreen({ x, y, width: 300, height: 28 })).data;
}

const waitForColour = (what, read, colour) =>
  desktop.until(`${colour.toString(16)} in ${what}`, async () => {
    const seen = await read();
    assert.ok(desktop.colourDistance(seen, colour) <= TOLERANCE[what], seen.toString(16));
    return true;
  });

/** Another program's window, in one colour, over the right half of the region. */
function showPatch(context, colour) {
  const geometry = `150x120+${REGION.x + 150}+${REGION.y + 30}`;
  const look = ['-xrm', '*overrideRedirect: true', '-geometry', geometry, '-bg', `#${colour.toString(16)}`];
  const window = spawn('xmessage', [...look, '-buttons', '', 'live'], { stdio: 'ignore' });
  context.after(() => window.kill());
  return window;
}

scenario('the framed region plays in a browser, for as many viewers as are allowed, until it is stopped', async (context) => {
  const program = await startProgram();
  const orange = showPatch(context, ORANGE);
  const session = await startStream(program);
  await openLivePage(program);
  const address = await waitForAddress();

  const received = async ({ x, y }) => (await live.lastReceivedPicture(session)).pixel(x, y);
  const wallpaper = await desktop.screenPixel({ x: REGION.x + BESIDE_PATCH.x, y: REGION.y + BESIDE_PATCH.y });
  await waitForColour('the stream', () => received(PATCH), ORANGE);
  await waitForColour('the stream', () => received(BESIDE_PATCH), wallpaper);

  // The pointer shows, but not on the black column that an odd width gains.
  await desktop.moveMouse({ x: REGION.x + REGION.width - 6, y: REGION.y + 4 });
  const isLight = (picture, x) => Array.from({ length: 24 }, (_, y) => picture.pixel(x, y)).some((colour) => colour >> 16 > 160);
  const picture = await desktop.until('the pointer', () => live.lastReceivedPicture(session).then((last) => isLight(last, 319) && last));
  assert.deepEqual([picture.width, picture.height, isLight(picture, 321)], [322, 182, false]);

  await desktop.click(await settings.control('LiveCopyAddress'));
  await desktop.until('the copy', async () => (await desktop.probe('clipboardText')) === address);
  assert.equal(address.replace(/\/\/[\d.]+/, '//127.0.0.1'), session.url);

  const unwatched = await statusLine();
  const browser = await live.launchViewerBrowser(context);
  const first = await openPage(browser, session.url);
  await live.waitForPlaying(first);
  await waitForColour('the video', () => live.videoPixel(first, PATCH), ORANGE);
  orange.kill();
  showPatch(context, GREEN);
  await waitForColour('the video', () => live.videoPixel(first, PATCH), GREEN);
  await desktop.until('the count to rise', async () => !unwatched.equals(await statusLine()));
  await takePagePicture('live-viewer-playing', first);
  await desktop.takePicture('live-running');
  assert.deepEqual(first.errors, []);

  const second = await openPage(browser, session.url, { viewport: { width: 390, height: 700 } });
  await live.waitForViewerText(second, '观看人数已满');
  await takePagePicture('live-viewer-full', second);
  await first.goto('about:blank');
  await live.waitForPlaying(second);
  await second.goto('about:blank');
  await desktop.until('the count to fall', async () => unwatched.equals(await statusLine()));

  // A page that has watched for longer than the bridge holds one wait for the end.
  const last = await openPage(browser, session.url);
  await live.waitForPlaying(last);
  await delay(END_WAIT_MS + 1000);
  const stopped = Date.now();
  await desktop.press('F3');
  context.diagnostic(`the end was shown after ${await live.waitForEndNotice(last, stopped)} ms`);
  await waitForButton('开始直播');
  await frame.waitForBorder(frame.BORDER.idle);
  await live.assertNothingLeft(session);
  assert.deepEqual(program.balloons(), []);
});

scenario('the settings window opens the frame and stops the stream, and exiting or a crash leaves nothing', async () => {
  const program = await startProgram();
  await openLivePage(program);
  await desktop.click(await settings.control('LiveButton'));
  await waitForButton('显示直播框');
  await frame.clickButton('start');
  await waitForAddress();
  await desktop.click(await settings.control('LiveButton'));
  await waitForButton('开始直播');
  await live.assertNothingLeft(sessionOf(program));

  await program.kill();
  for (const end of ['quit', 'kill']) {
    const other = await startProgram();
    const session = await startStream(other);
    await desktop.until('a picture', () => live.lastReceivedPicture(session));
    assert.ok(!(await other[end]()));
    await live.assertNothingLeft(session);
  }
});

scenario('a missing component and a server that dies are each reported once, and the frame is ready again', async () => {
  const program = await startProgram({ installed: false, env: { LIVE_SERVER_FAULT: 'dies' } });
  await frame.openFrame('F3');
  await frame.clickButton('start');
  await program.waitForBalloon(/^直播失败：直播启动失败：Missing component: .*\\runtime\\live\\srs\.exe$/);
  await openLivePage(program);

  live.installLiveComponent(program);
  await frame.clickButton('start');
  await program.waitForBalloon(/^直播失败：Live component exited \(0\): /);
  await frame.waitForBorder(frame.BORDER.idle);
  await desktop.takePicture('live-failed');
  await frame.clickButton('close');
  await desktop.waitForNoWindow(frame.FRAME);
  assert.equal(program.balloons().length, 2);
});
