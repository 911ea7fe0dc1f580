// Cursor themes in the real program: the page, a theme's life over restarts, and the repair after a crash.
import assert from 'node:assert/strict';
import { expectInstalled, expectReloaded } from './support/cursor-page.js';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';

scenario('a program killed with a theme applied repairs the cursors; one that exits puts them back', async () => {
  const program = await new Program({ config: { cursor: { enabled: true, scale: 75 } } }).start();
  assert.deepEqual(desktop.recordedCalls('ReloadCursors'), []);
  await expectInstalled(30);
  await program.kill();
  assert.equal(program.config().cursor.dirty, true);

  await program.start();
  assert.equal(desktop.recordedCalls('ReloadCursors').length, 1);
  await expectInstalled(30);
  assert.equal(await program.quit(), 0);
  await expectReloaded();
  const { enabled, dirty } = program.config().cursor;
  assert.deepEqual({ enabled, dirty }, { enabled: true, dirty: false });
});
