// Screen recording in the real program, from the hot key to the file.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { setTimeout as delay } from 'node:timers/promises';
import * as desktop from './support/desktop.js';
import * as frame from './support/frame.js';
import { scenario } from './support/program.js';
import { REGION, decodedVideo, pressHotkey, probeVideo, startRecording, startWithFrame, waitForFile } from './support/recording.js';

const SETTINGS = { class: 'Vendrel.Settings' };
const WM_ENDSESSION = 0x16;
const PEN = 0xef4444;
const CODEC_TOLERANCE = 8;

/** The encoder's stand-in fails at this step for the rest of the test. */
function failAt(context, step) {
  const file = path.join(desktop.DRIVE_C, `fail-${step}`);
  fs.writeFileSync(file, '');
  context.after(() => fs.rmSync(file));
}

/** Waits until the encoder has written some more frames, so the file shows the screen as it is now. */
async function waitForFrames(file) {
  for (let i = 0; i < 3; ++i) {
    const size = fs.statSync(file).size;
    await desktop.until('the file to grow', () => fs.statSync(file).size > size);
  }
}

async function lastPicture(file) {
  const picture = path.join(desktop.PICTURES, 'recording-last-frame.png');
  fs.mkdirSync(desktop.PICTURES, { recursive: true });
  await desktop.run('ffmpeg', ['-v', 'error', '-xerror', '-y', '-i', file, '-vf', 'reverse', '-frames:v', 1, picture]);
  return desktop.readPicture(picture);
}

function libraryEntry(program, file) {
  const entry = program.config().mediaLibrary.find((item) => item.path.endsWith(path.basename(file)));
  assert.deepEqual([entry.width, entry.height], [REGION.width, REGION.height]);
  return entry;
}

scenario('record, draw, pause, resume, move, stop: the file shows the screen and the drawing, without the pause', async () => {
  const program = await startWithFrame();
  const began = Date.now();
  await startRecording();
  const file = await waitForFile(program);

  await frame.clickButton('draw');
  await desktop.waitForWindow(frame.DRAW_TOOLS);
  await desktop.waitForWindow(frame.OVERLAY);
  await desktop.drag({ x: REGION.x + 40, y: REGION.y + 50 }, { x: REGION.x + 200, y: REGION.y + 50 });
  await desktop.takePicture('recording', { x: 150, y: 80, width: 700, height: 400 });
  await desktop.press('Escape');
  await desktop.waitForNoWindow(frame.DRAW_TOOLS);

  await frame.clickButton('pause');
  await frame.waitForBorder(frame.BORDER.paused);
  const pauseMs = 2500;
  await delay(pauseMs);
  await pressHotkey('ctrl+F2');
  await frame.waitForBorder(frame.BORDER.recording);

  const handle = await frame.toolbarPoint('sizeLabel');
  const moved = { ...REGION, x: REGION.x + 300, y: REGION.y + 500 };
  await desktop.drag(handle, { x: handle.x + 300, y: handle.y + 500 });
  await frame.waitForRegion(moved);
  await desktop.until('the drawing to follow', async () => (await desktop.screenPixel({ x: moved.x + 100, y: moved.y + 50 })) === PEN);
  await waitForFrames(file);
  const screen = await desktop.readScreen(moved);
  await pressHotkey('F2');
  await program.waitForBalloon(/^录屏已保存/);
  const wallMs = Date.now() - began;

  await desktop.waitForWindow(SETTINGS);
  await desktop.waitForNoWindow(frame.FRAME);
  await desktop.waitForNoWindow(frame.OVERLAY);
  assert.deepEqual(program.balloons(), [`录屏已保存：${desktop.windowsPath(file)}`]);
  const { durationMs } = await probeVideo(file);
  assert.ok(durationMs < wallMs - pauseMs, `${durationMs} ms recorded in ${wallMs} ms`);
  assert.ok(Math.abs(libraryEntry(program, file).durationMS - durationMs) < 1000);
  const picture = await lastPicture(file);
  for (const [x, y] of [[100, 50], [100, 220], [380, 50], [400, 250]])
    assert.ok(desktop.colourDistance(picture.pixel(x, y), screen.pixel(x, y)) <= CODEC_TOLERANCE, `at ${x}, ${y}`);

  await pressHotkey('F2');
  await frame.waitForRegion(moved);
  await frame.waitForBorder(frame.BORDER.idle);
});

for (const [name, leave] of [
  ['exit', (program) => program.chooseFromTrayMenu('退出')],
  ['log-off', (program) => desktop.send(program.mainWindow, WM_ENDSESSION, 1)],
]) {
  scenario(`${name} during a recording finishes the file and lists it, without a balloon`, async () => {
    const program = await startWithFrame();
    await startRecording();
    const file = await waitForFile(program);
    await leave(program);
    assert.equal(await program.waitForExit(), 0);
    await probeVideo(file);
    libraryEntry(program, file);
    assert.deepEqual(program.balloons(), []);
  });
}

const KILLS = Number(process.env.VENDREL_RECORDING_KILLS ?? 3);

scenario(`a recording killed at ${KILLS} random moments keeps all but about its last second, and the next start lists it`, async (context) => {
  for (let run = 0; run < KILLS; ++run) {
    const program = await startWithFrame();
    await startRecording();
    const began = Date.now();
    const file = await waitForFile(program);
    const liveMs = 2000 + Math.random() * 6000;
    await delay(began + liveMs - Date.now());
    const killedMs = Date.now() - began;
    await program.kill();

    await program.start();
    const balloon = await program.waitForBalloon(/^上次录屏未正常结束/);
    assert.equal(balloon, `上次录屏未正常结束。\r\n已保留并加入文件列表：${desktop.windowsPath(file)}`);
    assert.ok(program.config().mediaLibrary.some((item) => item.path.endsWith(path.basename(file))));
    const { frames, durationMs, format } = await decodedVideo(file);
    assert.equal(format.format_name, 'mov,mp4,m4a,3gp,3g2,mj2');
    assert.ok(frames > 0 && durationMs > killedMs - 1600 && durationMs <= killedMs + 500, `run ${run}: ${durationMs} ms of ${killedMs} ms`);
    context.diagnostic(`run ${run}: killed after ${killedMs} ms, ${frames} frames decode to ${durationMs} ms`);
    await program.kill();
  }
});

scenario('a recording whose folder is removed meanwhile is reported as lost, not as saved', async () => {
  const program = await startWithFrame();
  await startRecording();
  const file = await waitForFile(program);
  fs.rmSync(program.path('recordings'), { recursive: true });
  await pressHotkey('F2');
  const balloon = await program.waitForBalloon(/录屏/);
  assert.equal(balloon, `录屏文件已不存在，保存目录可能已被删除：${desktop.windowsPath(file)}`);
  await frame.waitForBorder(frame.BORDER.idle);
  assert.ok(!program.config().mediaLibrary?.some((item) => item.path.endsWith(path.basename(file))));
});

scenario('a recording can hide the settings window; a failure in its middle leaves the incomplete file, a balloon and an idle frame', async (context) => {
  const program = await startWithFrame({ hideWorkspace: true });
  await desktop.click(frame.menuItem(await frame.openMenu('menu'), 11, 3));
  await desktop.waitForWindow(SETTINGS);
  await startRecording();
  await desktop.waitForNoWindow(SETTINGS);
  const file = await waitForFile(program);
  failAt(context, 'WriteSample');
  const balloon = await program.waitForBalloon(/失败（0x80004005）/);
  assert.ok(balloon.endsWith(`未完成文件已保留：${desktop.windowsPath(file)}.incomplete`), balloon);
  assert.deepEqual(program.list('recordings'), [`${path.basename(file)}.incomplete`]);
  await frame.waitForBorder(frame.BORDER.idle);
  await desktop.waitForWindow(frame.GRIP);
});

scenario('recordings that fail between two ticks are each reported once', async (context) => {
  failAt(context, 'MFCreateSinkWriterFromURL');
  const program = await startWithFrame();
  for (const count of [1, 2, 3]) {
    await pressHotkey('F2');
    await desktop.until(`balloon ${count}`, () => program.balloons().length >= count);
    await frame.waitForBorder(frame.BORDER.idle);
  }
  assert.equal(program.balloons().length, 3);
});

const waitForSelector = async (program) => {
  const selector = await desktop.waitForWindow({ process: program.process, width: 1920, height: 1080 });
  await desktop.waitForActive(selector);
  return selector;
};

scenario('the frame reselects its region, copies and captures it, and opens the output folder', async () => {
  const program = await startWithFrame();
  await frame.clickButton('reselect');
  await waitForSelector(program);
  await desktop.waitForNoWindow(frame.FRAME);
  await desktop.drag({ x: 500, y: 300 }, { x: 1100, y: 700 });
  const chosen = { x: 500, y: 300, width: 600, height: 400 };
  await frame.waitForRegion(chosen);
  await frame.waitForToolbar();

  await desktop.press('ctrl+c');
  const copy = program.path('copy.png');
  await desktop.until('the copy', () => desktop.probe('saveClipboardImage', { path: desktop.windowsPath(copy) }));
  const { width, height } = await desktop.readPicture(copy);
  assert.deepEqual([width, height], [chosen.width, chosen.height]);

  await desktop.click(frame.menuItem(await frame.openMenu('menu'), 10, 3));
  const { file } = await desktop.until('a request to the shell', () => desktop.recordedCalls('ShellExecute')[0]);
  assert.equal(file, desktop.windowsPath(program.path('recordings')));

  await frame.clickButton('capture');
  await desktop.waitForWindow({ text: '截图编辑' });
  assert.equal(program.list('screenshots').length, 1);
});

scenario('a screenshot leaves a running frame on the screen, and its selector out of the recording', async () => {
  const program = await startWithFrame();
  await startRecording();
  await pressHotkey('F1');
  const selector = await waitForSelector(program);
  assert.ok(frame.isExcludedFromCapture(selector));
  await desktop.waitForWindow(frame.TOOLBAR);
  await desktop.press('Escape');
  await desktop.waitForNoWindow({ handle: selector.handle });

  await frame.waitForBorder(frame.BORDER.recording);
  await frame.clickButton('start');
  await program.waitForBalloon(/^录屏已保存/);
});

const HINT = { class: 'tooltips_class32' };
const DOUBLE_CLICK_MS = 500; // Wine's, and a hint's delay.
const HINT_TOLERANCE = 24; // The encoder's colour subsampling blurs the wallpaper's edges a little.

/** Whether a picture of part of the region differs from the region's picture somewhere in that part. */
function differsFrom(region, part, { x, y, right, bottom }) {
  for (let top = y; top < bottom; ++top) {
    for (let left = x; left < right; ++left) {
      if (desktop.colourDistance(part.pixel(left - x, top - y), region.pixel(left - REGION.x, top - REGION.y)) > HINT_TOLERANCE) return true;
    }
  }
  return false;
}

/** The pixels of a box inside the region, in every frame of the file. */
async function framesOf(file, box) {
  const bytes = await desktop.run(
    'ffmpeg',
    ['-v', 'error', '-i', file, '-vf', `crop=${box.width}:${box.height}:${box.x}:${box.y}`, '-f', 'rawvideo', '-pix_fmt', 'rgb24', '-'],
    { encoding: 'buffer', maxBuffer: 1 << 30 },
  );
  const size = box.width * box.height * 3;
  return Array.from({ length: bytes.length / size }, (_, index) => ({
    pixel: (x, y) => bytes.readUIntBE(index * size + (y * box.width + x) * 3, 3),
  }));
}

scenario('the hints of the toolbar and the drawing tools stay out of the recording, and the size button\'s hint off its menu', async () => {
  const program = await startWithFrame({}, { Recording: { Cursor: false } }); // The pointer would stand over the hints.
  const under = await desktop.readScreen(REGION);

  const size = await frame.toolbarPoint('size');
  await desktop.moveMouse(size);
  await desktop.waitForWindow({ ...HINT, process: program.process });
  const menu = await frame.openMenu('size');
  // Resting on the button that opened the menu, longer than a hint takes to show.
  await desktop.moveMouse({ x: size.x + 2, y: size.y + 1 });
  await delay(3 * DOUBLE_CLICK_MS);
  assert.deepEqual(await desktop.findWindows({ ...HINT, process: program.process }), []);
  await desktop.takePicture('recording-size-menu', { x: menu.x - 50, y: menu.y - 60, width: 400, height: 300 });
  await desktop.press('Escape');
  await desktop.waitForNoWindow(frame.MENU);

  await startRecording();
  const file = await waitForFile(program);
  const hints = [];
  for (const name of ['menu', 'opacity', 'start', 'pause', 'capture', 'draw', 'close']) {
    await desktop.moveMouse(await frame.toolbarPoint(name));
    const hint = await desktop.waitForWindow({ ...HINT, process: program.process });
    assert.ok(frame.isExcludedFromCapture(hint), name);
    const inside = {
      x: Math.max(hint.x, REGION.x),
      y: Math.max(hint.y, REGION.y),
      right: Math.min(hint.x + hint.width, REGION.x + REGION.width),
      bottom: Math.min(hint.y + hint.height, REGION.y + REGION.height),
    };
    assert.ok(inside.right > inside.x && inside.bottom > inside.y, `the hint of ${name} lies in the region`);
    const shown = await desktop.readScreen({ x: inside.x, y: inside.y, width: inside.right - inside.x, height: inside.bottom - inside.y });
    assert.ok(differsFrom(under, shown, inside), `the hint of ${name} is on the screen`);
    hints.push({ name, ...inside });
    await waitForFrames(file);
    await desktop.moveMouse({ x: 1500, y: 950 });
    await desktop.waitForNoWindow({ ...HINT, process: program.process });
  }
  await frame.clickButton('draw');
  const tools = await desktop.waitForWindow(frame.DRAW_TOOLS);
  await desktop.moveMouse(frame.drawTool(tools, 1));
  assert.ok(frame.isExcludedFromCapture(await desktop.waitForWindow({ ...HINT, process: program.process })));
  await desktop.press('Escape');
  await pressHotkey('F2');
  await program.waitForBalloon(/^录屏已保存/);

  const box = {
    x: Math.min(...hints.map(({ x }) => x)) - REGION.x,
    y: Math.min(...hints.map(({ y }) => y)) - REGION.y,
  };
  box.width = Math.max(...hints.map(({ right }) => right)) - REGION.x - box.x;
  box.height = Math.max(...hints.map(({ bottom }) => bottom)) - REGION.y - box.y;
  const frames = await framesOf(file, box);
  assert.ok(frames.length > 30, `${frames.length} frames`);
  for (const [index, picture] of frames.entries()) {
    for (const { name, x, y, right, bottom } of hints) {
      for (let top = y; top < bottom; ++top) {
        for (let left = x; left < right; ++left) {
          const recorded = picture.pixel(left - REGION.x - box.x, top - REGION.y - box.y);
          const wanted = under.pixel(left - REGION.x, top - REGION.y);
          if (desktop.colourDistance(recorded, wanted) > HINT_TOLERANCE) {
            // The frame itself, to look at.
            const picture = path.join(desktop.PICTURES, 'recording-frame-with-hint.png');
            await desktop.run('ffmpeg', ['-v', 'error', '-y', '-i', file, '-vf', `select=eq(n\\,${index})`, '-frames:v', 1, picture]);
            assert.fail(`frame ${index} shows something at ${left}, ${top}, where the hint of ${name} was`);
          }
        }
      }
    }
  }
});
