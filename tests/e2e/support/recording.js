// Recording with the real program: its frame, its hot keys and the files it writes.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as desktop from './desktop.js';
import * as frame from './frame.js';
import { Program } from './program.js';

export const REGION = { x: 200, y: 150, width: 480, height: 270 };

export async function startWithFrame(settings = {}, tools = {}, more = {}) {
  const config = { 'recording-frame': { ...frame.storedRegion(REGION), ...settings }, 'draw-tools': { width: 15 }, tools, ...more };
  const program = await new Program({ config }).start();
  await frame.openFrame();
  return program;
}

/** Wine sees hot keys only while one of its windows has the keyboard; when one has just gone, that takes a moment. */
export async function pressHotkey(key) {
  await desktop.until('the X focus on a window', async () => {
    const focused = Number(await desktop.xdotool('getwindowfocus', '-f'));
    return (await desktop.findWindows()).some(({ properties }) => properties.__wine_x11_whole_window === focused);
  });
  await desktop.press(key);
}

export async function startRecording() {
  await pressHotkey('F2');
  await frame.waitForBorder(frame.BORDER.recording);
}

/** The file of the recording that has begun, once it holds something. */
export const waitForFile = async (program, folder = program.path('recordings')) => {
  const list = () => (fs.existsSync(folder) ? fs.readdirSync(folder).sort() : []);
  return `${folder}/${await desktop.until('a recording', () => list().at(-1))}`;
};

export async function probeVideo(file) {
  const { streams, format } = JSON.parse(await desktop.run('ffprobe', ['-v', 'error', '-show_streams', '-show_format', '-of', 'json', file]));
  assert.deepEqual(streams.map(({ codec_name, width, height }) => [codec_name, width, height]), [['h264', REGION.width, REGION.height]]);
  return { durationMs: format.duration * 1000 };
}

/** What ffprobe decodes of the file, frame by frame. */
export async function decodedVideo(file) {
  const args = ['-v', 'error', '-count_frames', '-show_streams', '-show_format', '-of', 'json', file];
  const { streams: [stream], format } = JSON.parse(await desktop.run('ffprobe', args));
  const [numerator, denominator] = stream.avg_frame_rate.split('/').map(Number);
  return { frames: Number(stream.nb_read_frames), durationMs: (Number(stream.nb_read_frames) * 1000 * denominator) / numerator, format };
}
