// The lists of screenshots and recordings, by real input; run at two DPIs.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import * as desktop from './desktop.js';
import * as frame from './frame.js';
import { Program, scenario } from './program.js';
import * as settings from './settings.js';

const LVM_GETITEMCOUNT = 0x1004;
const ROW_HEIGHT = 34;

const mediaList = () => settings.control('MediaFiles');
const waitForRows = (count) =>
  desktop.until(`${count} rows`, async () => (await desktop.send(await mediaList(), LVM_GETITEMCOUNT)) === count);
const rowPoint = async (row, x = 100) => desktop.at(await mediaList(), x, (row + 0.5) * ROW_HEIGHT);
const deleteButton = (row) => rowPoint(row, 548);
const library = (program) => program.config().mediaLibrary;

/** Copies of one file; the first name is the newest. */
function putFiles(program, folder, names, bytes) {
  for (const [age, name] of names.entries()) {
    program.write(`${folder}/${name}`, bytes);
    const time = new Date(2024, 4, 20, 9, 30 - age);
    fs.utimesSync(program.path(folder, name), time, time);
  }
}

async function putScreenshots(program, names) {
  putFiles(program, 'screenshots', names, await desktop.run('convert', ['-size', '320x200', 'plasma:', 'png:-'], { encoding: 'buffer' }));
}

/** Does something, and gives the one request to the shell that it leads to. */
async function shellRequestAfter(action) {
  const before = desktop.recordedCalls('ShellExecute').length;
  await action();
  const { verb, file, parameters } = await desktop.until('a request to the shell', () => desktop.recordedCalls('ShellExecute')[before]);
  return [verb, file, parameters].join(' ').trim();
}

async function answerQuestion(caption) {
  const question = await desktop.waitForWindow({ text: '删除文件' });
  await desktop.waitForActive(question);
  await desktop.takePicture(`media-question-${desktop.DPI}`, await desktop.waitForWindow({ class: 'Vendrel.Settings' }));
  await (caption ? desktop.click(await desktop.waitForWindow({ text: caption, within: question })) : desktop.press('Return'));
  await desktop.waitForNoWindow({ handle: question.handle });
  await settings.waitForSettings();
}

scenario('recordings copied into the folder are listed and measured, and can be searched and opened', async () => {
  const program = new Program();
  const video = program.path('sample.mp4');
  await desktop.run('ffmpeg', ['-f', 'lavfi', '-i', 'color=size=1920x1080:rate=1:duration=3', video]);
  const names = Array.from({ length: 15 }, (_, index) => (index === 4 ? 'Demo & 演示.mp4' : `录屏-20240520-${index + 10}.mp4`));
  putFiles(program, 'recordings', names, fs.readFileSync(video));
  const pathOf = (index) => desktop.windowsPath(program.path('recordings', names[index]));

  await program.start(['-library']);
  const window = await settings.waitForSettings();
  await waitForRows(names.length);
  await desktop.until('the measures', () => library(program).every(({ width }) => width));
  assert.deepEqual(library(program)[0], { path: `..\\recordings\\${names[0]}`, durationMS: 3000, width: 1920, height: 1080 });

  assert.equal(await shellRequestAfter(async () => desktop.doubleClick(await rowPoint(2))), `open ${pathOf(2)}`);
  assert.equal(await shellRequestAfter(() => desktop.press('Down', 'Return')), `open ${pathOf(3)}`);
  await desktop.moveMouse(await rowPoint(1, 530));
  assert.equal(await shellRequestAfter(() => desktop.press('Return')), `open ${pathOf(3)}`);
  await desktop.takePicture(`media-recordings-${desktop.DPI}`, window);

  await settings.retype(await settings.control('MediaSearch'), 'demo');
  await waitForRows(1);
  const clickButton = (name) => shellRequestAfter(async () => desktop.click(await settings.control(name)));
  assert.equal(await clickButton('MediaOpenSelected'), `open ${pathOf(4)}`);
  assert.equal(await clickButton('MediaShowInFolder'), `open explorer.exe /select,"${pathOf(4)}"`);

  await settings.showEntry('截屏列表');
  await settings.control('MediaEmptyNote');
  assert.equal((await settings.control('MediaOpenSelected')).enabled, false);
  await desktop.takePicture(`media-empty-${desktop.DPI}`, window);
  await settings.showEntry('录屏设置');
  await desktop.waitForNoWindow({ name: 'MediaOpenSelected' });
});

scenario('screenshots are deleted by button, key and menu, after a question that defaults to no', async () => {
  const program = new Program();
  await putScreenshots(program, ['a.png', 'b.png', 'c.png', 'd.png']);
  await program.start(['-library']);
  await settings.showEntry('截屏列表');
  await waitForRows(4);

  await desktop.drag(await deleteButton(0), await rowPoint(0)); // Released elsewhere: no question.
  await desktop.click(await deleteButton(1));
  await answerQuestion();
  await desktop.press('Delete');
  await answerQuestion('删除');
  await waitForRows(3);
  assert.deepEqual(program.list('screenshots'), ['a.png', 'c.png', 'd.png']);
  assert.ok(fs.existsSync(path.join(desktop.DRIVE_C, 'RecycleBin/b.png')));

  await desktop.rightClick(await rowPoint(2));
  await desktop.waitForWindow({ class: '#32768' });
  await desktop.takePicture(`media-menu-${desktop.DPI}`, await desktop.waitForWindow({ class: 'Vendrel.Settings' }));
  assert.match(await shellRequestAfter(() => desktop.chooseMenuItem('属性')), /^properties .*d\.png$/);
  await desktop.rightClick(await rowPoint(0));
  await desktop.chooseMenuItem('删除');
  await answerQuestion('删除');
  await waitForRows(2);
  await desktop.click(await deleteButton(1));
  await answerQuestion('删除');
  await waitForRows(1);
  assert.deepEqual(library(program).map((entry) => entry.path), ['..\\screenshots\\c.png']);

  await desktop.rightClick(await rowPoint(5));
  await desktop.waitForWindow({ class: '#32768' });
  assert.deepEqual(desktop.recordedCalls('PopupMenu').at(-1).items.map(({ enabled }) => enabled), [false, false, false, false]);
});

scenario('a recording stays out of the open list until it is saved, and is then selected', async () => {
  const program = await new Program({ config: { 'recording-frame': frame.storedRegion({ x: 20, y: 120, width: 380, height: 200 }) } }).start(['-library']);
  await settings.waitForSettings();
  await desktop.press('F2');
  await frame.waitForToolbar();
  await desktop.press('F2');
  const name = await desktop.until('the recording to begin', () => program.list('recordings')[0]);

  putFiles(program, 'recordings', ['older.mp4'], '');
  await desktop.click(await settings.control('MediaRefresh'));
  await waitForRows(1);
  assert.deepEqual(library(program).map((entry) => entry.path), ['..\\recordings\\older.mp4']);

  await settings.waitForSettings();
  await desktop.press('F2');
  await waitForRows(2);
  const opened = await shellRequestAfter(async () => desktop.click(await settings.control('MediaOpenSelected')));
  assert.equal(opened, `open ${desktop.windowsPath(program.path('recordings', name))}`);
});
