// What a start does with the record of the recordings that a dead run was writing: the program's own are listed once,
// and nothing else on the disk is touched; kills at the stop and a full disk keep what was recorded.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';
import { decodedVideo, pressHotkey, startRecording, startWithFrame, waitForFile } from './support/recording.js';

const SECTION = 'recordings-in-progress';
const RECOVERED = /^上次录屏未正常结束/;
const WM_NULL = 0;

/** Names that Windows takes for the same file. */
function spellings(file) {
  const windows = desktop.windowsPath(file);
  return [
    windows,
    windows.toLowerCase(),
    windows.replaceAll('\\', '/'),
    `${path.win32.dirname(windows)}\\sub\\..\\.\\${path.basename(file)}`,
    `${windows}.`,
    `${windows} `,
    `Z:${file}`.replaceAll('/', '\\'), // The same drive through Wine's other letter.
  ];
}

const records = (paths) => ({ files: paths.map((record) => ({ path: record })) });
const recorded = (program) => program.config()[SECTION]?.files ?? [];

function editConfig(program, change) {
  const config = program.config();
  change(config);
  program.write('data/config.json', JSON.stringify(config));
}

/** What must not change: the bytes and the time of the last write. */
function fingerprint(file) {
  if (!fs.existsSync(file)) return 'gone';
  return `${crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex')} ${fs.statSync(file).mtimeMs}`;
}

/** A recording that has written a few fragments, and the program killed meanwhile. */
async function killedRecording() {
  const program = await startWithFrame();
  await startRecording();
  const file = await waitForFile(program);
  await desktop.until('some whole fragments', () => fs.statSync(file).size > 600_000);
  await program.kill();
  return { program, file };
}

/** The sizes and types of the file's boxes; throws when one is not whole. */
function topLevelBoxes(file) {
  const bytes = fs.readFileSync(file);
  const boxes = [];
  for (let at = 0; at < bytes.length; ) {
    let size = bytes.readUInt32BE(at);
    if (size === 1) size = Number(bytes.readBigUInt64BE(at + 8));
    assert.ok(size >= 8 && at + size <= bytes.length, `a box cut short at ${at} of ${bytes.length}`);
    boxes.push(bytes.toString('latin1', at + 4, at + 8));
    at += size;
  }
  return boxes;
}

scenario('a record that names files of the user, of the program and relative paths touches none of them, and is dropped', async (context) => {
  const user = fs.mkdtempSync(path.join(desktop.DRIVE_C, 'user-'));
  context.after(() => fs.rmSync(user, { recursive: true, force: true }));
  const fragmented = path.join(user, 'Videos', 'holiday.mp4');
  fs.mkdirSync(path.dirname(fragmented), { recursive: true });
  await desktop.run('ffmpeg', ['-v', 'error', '-f', 'lavfi', '-i', 'testsrc=size=64x48:rate=10', '-t', 3, '-c:v', 'libx264', '-g', 10,
    '-movflags', 'frag_keyframe+empty_moov', '-y', fragmented]);
  const program = new Program({ config: { tools: { Recording: { FPS: 12 } } } });
  const files = {
    document: path.join(user, 'Documents', 'report.txt'),
    fragmented,
    namedAsOurs: path.join(user, 'Videos', '录屏-20261229-101010-ABCDEF.mp4'),
    inRecordings: program.path('recordings', 'holiday.mp4'),
    notes: program.path('recordings', 'notes.txt'),
    config: program.path('data', 'config.json'),
    portable: program.path('portable.ini'),
    catalogue: program.path('assets', 'clocks.json'),
    program: program.path('Vendrel.exe'),
  };
  for (const [name, file] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    if (name === 'document' || name === 'notes') fs.writeFileSync(file, 'the user\'s own words\r\n');
    if (name === 'namedAsOurs' || name === 'inRecordings') fs.copyFileSync(fragmented, file);
  }
  const named = [
    ...Object.values(files).flatMap(spellings),
    'portable.ini', 'data\\config.json', 'assets\\clocks.json', 'Vendrel.exe', 'recordings\\notes.txt', '..\\Vendrel.exe',
  ];
  editConfig(program, (config) => (config[SECTION] = records(named)));
  const before = Object.fromEntries(Object.entries(files).map(([name, file]) => [name, fingerprint(file)]));
  const settings = program.config();

  await program.start();
  const touched = Object.entries(files).filter(([name, file]) => name !== 'config' && fingerprint(file) !== before[name]);
  const renamed = Object.values(files).filter((file) => fs.existsSync(`${file}.incomplete`));
  context.diagnostic(`${named.length} records naming ${Object.keys(files).length} files: ${touched.length} touched, ${renamed.length} renamed`);
  assert.deepEqual(touched, []);
  assert.deepEqual(renamed, []);
  assert.deepEqual(recorded(program), []);
  const after = program.config();
  for (const added of [SECTION, 'schemaVersion']) {
    delete settings[added];
    delete after[added];
  }
  assert.deepEqual(after, settings); // The record is gone and every setting is as it was.
  assert.deepEqual(program.balloons().filter((text) => RECOVERED.test(text)), []);
  assert.equal(await program.quit(), 0);
});

function box(type, content) {
  const header = Buffer.alloc(8);
  header.writeUInt32BE(8 + content.length);
  header.write(type, 4, 'latin1');
  return Buffer.concat([header, content]);
}

function numbers(...values) {
  const bytes = Buffer.alloc(4 * values.length);
  values.forEach((value, index) => bytes.writeUInt32BE(value, 4 * index));
  return bytes;
}

/** A recording's start, and then a fragment that claims four billion samples of a byte each. */
function damagedRecording(recording) {
  const bytes = fs.readFileSync(recording);
  const head = bytes.readUInt32BE(0) + bytes.readUInt32BE(bytes.readUInt32BE(0)); // ftyp and moov.
  const run = box('trun', numbers(0, 0xffffffff));
  const header = box('tfhd', numbers(0x10, 1, 1)); // A default sample size of 1.
  const fragment = box('moof', Buffer.concat([box('mfhd', numbers(0, 1)), box('traf', Buffer.concat([header, run]))]));
  return Buffer.concat([bytes.subarray(0, head), fragment, box('mdat', Buffer.alloc(65536, 'x'))]);
}

scenario('one dead recording named in every spelling of its path is joined, listed and named once; a damaged one only kept', async (context) => {
  const { program, file } = await killedRecording();
  const size = fs.statSync(file).size;
  const damaged = path.join(path.dirname(file), '录屏-20261229-000000-0DA3A6.mp4');
  fs.writeFileSync(damaged, damagedRecording(file));
  editConfig(program, (config) => (config[SECTION] = records([desktop.windowsPath(damaged), ...config[SECTION].files.map((record) => record.path), ...spellings(file)])));

  await program.start();
  const balloon = await program.waitForBalloon(RECOVERED);
  assert.equal(balloon, `上次录屏未正常结束。\r\n未完成文件已保留：${desktop.windowsPath(damaged)}.incomplete\r\n已保留并加入文件列表：${desktop.windowsPath(file)}`);
  const listed = program.config().mediaLibrary.filter((item) => path.win32.basename(item.path) === path.basename(file));
  assert.equal(listed.length, 1);
  assert.deepEqual(recorded(program), []);
  const { frames } = await decodedVideo(file);
  assert.ok(frames > 0);
  assert.equal(topLevelBoxes(file).at(-1), 'moov');
  context.diagnostic(`${spellings(file).length + 1} records of one file of ${size} bytes: ${frames} frames listed once`);
  await program.kill();
  await program.start();
  assert.deepEqual(program.balloons(), []);
});

scenario('a -preview run leaves a dead recording alone; the next run that owns the program lists it', async () => {
  const { program, file } = await killedRecording();
  const before = fingerprint(file);
  const record = program.config()[SECTION];

  desktop.forgetRecordedCalls();
  const preview = program.launch(['-preview']);
  const main = await desktop.waitForWindow({ class: 'Vendrel.Main', visible: false });
  await desktop.until('the first tick', () => desktop.recordedCalls('HotkeysReset').length);
  await desktop.send(main, WM_NULL);
  assert.equal(fingerprint(file), before);
  assert.deepEqual(program.config()[SECTION], record);
  assert.equal(program.config().mediaLibrary, undefined);
  preview.kill('SIGKILL');
  await preview.exited;
  await desktop.waitForNoWindow({ handle: main.handle });

  await program.start();
  assert.equal(await program.waitForBalloon(RECOVERED), `上次录屏未正常结束。\r\n已保留并加入文件列表：${desktop.windowsPath(file)}`);
});

scenario('a kill right after the stop\'s first write of config.json leaves the recording listed, once', async () => {
  const program = await startWithFrame();
  await startRecording();
  const file = await waitForFile(program);
  await desktop.until('a whole fragment', () => fs.statSync(file).size > 300_000);
  fs.writeFileSync(path.join(desktop.DRIVE_C, 'kill-after-replace'), 'config.json');
  await pressHotkey('F2');
  await program.waitForExit();
  assert.equal(desktop.recordedCalls('KilledAfterReplace').length, 1);

  await program.start();
  const listed = program.config().mediaLibrary?.filter((item) => path.win32.basename(item.path) === path.basename(file)) ?? [];
  assert.equal(listed.length, 1);
  assert.deepEqual(recorded(program), []);
  assert.ok((await decodedVideo(file)).frames > 0);
});

scenario('a disk that fills during a recording leaves an incomplete file of whole fragments, and says where it is', async (context) => {
  const full = fs.mkdtempSync(path.join(os.tmpdir(), 'vendrel-full-'));
  await desktop.run('mount', ['-t', 'tmpfs', '-o', 'size=1m', 'tmpfs', full]);
  context.after(async () => {
    await desktop.run('umount', [full]);
    fs.rmSync(full, { recursive: true });
  });
  const folder = `Z:${full}`.replaceAll('/', '\\');
  const program = await startWithFrame({}, { Recording: { Directory: folder } });
  await startRecording();
  const file = await waitForFile(program, full);
  const balloon = await program.waitForBalloon(/失败（0x80070070）/);
  const kept = `${file}.incomplete`;
  assert.ok(balloon.endsWith(`\r\n未完成文件已保留：${folder}\\${path.basename(kept)}`), balloon);
  assert.deepEqual(fs.readdirSync(full), [path.basename(kept)]);
  // Cut at its last whole fragment and joined, as a stop does: every packet that it lists decodes.
  const boxes = topLevelBoxes(kept);
  assert.equal(boxes.at(-1), 'moov');
  const args = ['-v', 'error', '-count_frames', '-count_packets', '-show_streams', '-of', 'json', kept];
  const { streams: [stream] } = JSON.parse((await promisify(execFile)('ffprobe', args)).stdout);
  context.diagnostic(`a full disk of 1 MB: ${fs.statSync(kept).size} bytes kept, ${stream.nb_read_packets} packets, ${stream.nb_read_frames} frames decode`);
  assert.ok(Number(stream.nb_read_frames) > 0);
  assert.equal(stream.nb_read_frames, stream.nb_read_packets);
});
