// Every tool at once in the real program, and then the exit.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as desktop from './support/desktop.js';
import * as frame from './support/frame.js';
import * as live from './support/live.js';
import { freePort, scenario } from './support/program.js';
import * as shots from './support/screenshots.js';
import * as settings from './support/settings.js';
import { Share } from './support/share.js';

const REGION = { x: 60, y: 700, width: 480, height: 270 };
const uploadContent = (index) => Buffer.alloc(100_000, `upload ${index} `);

/** Uploads one file after another, at a person's pace, until it is told to end; gives how many. */
function keepUploading(share) {
  let going = true;
  const count = (async () => {
    let index = 0;
    for (; going && index < 2000; ++index) {
      assert.equal((await share.request(`PUT /file-${index}.bin`, {}, uploadContent(index))).status, 201);
      await new Promise((resolve) => setTimeout(resolve, 150));
    }
    return index;
  })();
  count.catch(() => {}); // Reported where it is awaited.
  return () => ((going = false), count);
}

const framesPresented = async () =>
  (await desktop.waitForWindow({ class: 'Vendrel.V16.Widget' })).properties['Vendrel.CommittedFrames'];

scenario('clocks, cursors, a stream, a recording, uploads, a screenshot and a save: the exit loses nothing', async (context) => {
  const share = await Share.create();
  const { program } = share;
  live.installLiveComponent(program);
  program.write('data/config.json', JSON.stringify({
    ...program.config(),
    widgets: { instances: [{ template: 24, enabled: true, x: 200, y: 760 }] },
    cursor: { enabled: true },
    tools: { Live: { Port: await freePort(), FPS: 5 }, Recording: { FPS: 15 } },
    'live-frame': frame.storedRegion({ x: 1400, y: 100, width: 480, height: 270 }),
    'recording-frame': frame.storedRegion(REGION),
  }));
  await share.start();
  const endUploads = keepUploading(share);
  context.after(endUploads);

  await frame.openFrame('F3');
  await frame.clickButton('start');
  await frame.waitForBorder(frame.BORDER.live);
  const session = live.readSession(program.path('data/Sessions', program.list('data/Sessions')[0]));
  await desktop.press('F2');
  await desktop.waitForActive(await desktop.waitForWindow({ ...frame.TOOLBAR, x: REGION.x - 2 }));
  await desktop.press('F2');
  await desktop.until('the recording', () => program.list('recordings').length === 1);
  await desktop.waitForWindow({ ...frame.TOOLBAR, x: REGION.x - 2 });
  await desktop.focusDesktop();

  await shots.editArea({ x: 700, y: 300, width: 300, height: 200 });
  await desktop.press('ctrl+c');
  await desktop.waitForNoWindow(shots.EDITOR);

  await settings.openSettings(program, '桌面直播');
  await settings.retype(await settings.control('LiveMaxViewersEdit'), '7');
  await settings.save();
  await desktop.until('the save', () => program.config().tools.Live.MaxViewers === 7);
  await desktop.until('the stream', () => live.lastReceivedPicture(session));
  const frames = await framesPresented();
  await desktop.until('the clock to tick', async () => (await framesPresented()) > frames);
  await desktop.takePicture('together');

  const uploads = await endUploads();
  await share.beginEndlessUpload('/unfinished.bin');
  assert.deepEqual(program.balloons(), []);
  assert.equal(await program.quit(), 0);

  await live.assertNothingLeft(session);
  await assert.rejects(share.connect());
  assert.equal(share.list().length, uploads);
  for (let index = 0; index < uploads; ++index) assert.ok(fs.readFileSync(share.path(`file-${index}.bin`)).equals(uploadContent(index)));
  await desktop.run('ffmpeg', ['-v', 'error', '-xerror', '-i', program.path('recordings', program.list('recordings')[0]), '-f', 'null', '-']);
  const config = program.config();
  assert.deepEqual(config.mediaLibrary.map(({ width, height }) => [width, height]), [[REGION.width, REGION.height], [300, 200]]);
  assert.deepEqual(
    [config.tools.Live.MaxViewers, config.widgets.instances.length, config.cursor.dirty, config.share.enabled, share.recordedUploads()],
    [7, 1, false, true, []],
  );
});
