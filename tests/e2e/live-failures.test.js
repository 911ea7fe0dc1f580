// What Castrelle.dll reports when its servers fail it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import * as desktop from './support/desktop.js';
import { Caller, FAILED, STARTING } from './support/live-caller.js';
import * as live from './support/live.js';
import { scenario } from './support/program.js';

scenario('a missing file is named, and what had started ends', async (context) => {
  const caller = new Caller(context);
  for (const [file, message] of [
    ['runtime/live/lighttpd.exe', 'Missing component: '],
    ['runtime/live/srs.exe', 'Missing component: '],
    ['web/reader.js', 'Unable to open file "'],
  ]) {
    fs.rmSync(caller.program.path(file));
    const { state, error, processes } = await caller.start();
    assert.deepEqual([state, processes], [FAILED, []]);
    assert.ok(error.startsWith(message + desktop.windowsPath(caller.program.path(file))), error);
    await live.assertNothingLeft(caller.session());
  }
});

for (const [fault, message] of [
  ['dies', /^Live component exited \(0\): [^]{5000,6000}$/],
  ['mute', /^Live startup timed out\. [^]*srs mute\n[^]*server started/],
]) {
  scenario(`a media server that ${fault === 'dies' ? 'dies' : 'never answers'} is reported with its last words and no secret`, async (context) => {
    const caller = new Caller(context, { LIVE_SERVER_FAULT: fault });
    await caller.start();
    const { state, error } = await caller.leave(STARTING);
    assert.equal(state, FAILED);
    assert.match(error, message);
    live.assertNoSecret(error, caller.session());
    await live.assertNothingLeft(caller.session());
  });
}
