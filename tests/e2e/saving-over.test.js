// A screenshot saved over a picture that is there, with the program killed from outside at chosen moments of the
// save: the file is always the old picture or the new one, whole.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { spawn } from 'node:child_process';
import * as desktop from './support/desktop.js';
import { Program, scenario } from './support/program.js';
import * as shots from './support/screenshots.js';

const AREA = { x: 400, y: 300, width: 400, height: 240 };
const NAME = 'kept.png';
const PNG_END = Buffer.from('0000000049454e44ae426082', 'hex'); // The IEND chunk, which a whole PNG ends with.
const WRITES = 'write,pwrite64,writev,pwritev,pwritev2,ftruncate,truncate,rename,renameat,renameat2,unlink,unlinkat';

/** Kills the program at its first system call that changes the file: before that call has done anything. */
const atFirstWriteTo = (file) => ({
  name: 'at its first write to the file',
  prefix: ['strace', '-f', '-qq', '-o', '/dev/null', '-P', fs.realpathSync(file), '-e', `trace=${WRITES}`, '-e', `inject=${WRITES}:signal=KILL`],
  arm: () => {},
});

/** Kills it at its first flush to the disk after it has been armed, by a tracer that joins the running program. */
const atFirstFlush = () => ({
  name: 'at its first flush to the disk',
  prefix: [],
  arm: async (program) => {
    const FLUSHES = 'fsync,fdatasync';
    const args = ['-f', '-p', program.child.pid, '-o', '/dev/null', '-e', `trace=${FLUSHES}`, '-e', `inject=${FLUSHES}:signal=KILL`];
    const tracer = spawn('strace', args.map(String), { stdio: ['ignore', 'ignore', 'pipe'] });
    let said = '';
    tracer.stderr.on('data', (bytes) => (said += bytes));
    await desktop.until('the tracer to join', () => /attached/.test(said));
    return () => tracer.kill('SIGKILL');
  },
});

function isWholeNewPicture(bytes) {
  return bytes.length > PNG_END.length && bytes.subarray(-PNG_END.length).equals(PNG_END);
}

scenario('a save over a picture, killed at its first write to the file or at its first flush, leaves the old picture or the new one', async (context) => {
  const oldPicture = fs.mkdtempSync(`${desktop.DRIVE_C}/old-`) + '/old.png';
  await desktop.run('convert', ['-size', '64x48', 'xc:#336699', oldPicture]);
  const oldBytes = fs.readFileSync(oldPicture);
  const outcomes = [];

  for (const moment of [null, 'write', 'write', 'write', 'flush', 'flush', 'flush']) {
    const program = new Program({ config: { schemaVersion: 1, tools: { Screenshot: { SaveHistory: false } } } });
    const target = program.path('screenshots', NAME);
    program.write(`screenshots/${NAME}`, oldBytes);
    const kill =
      moment === 'write' ? atFirstWriteTo(target)
      : moment === 'flush' ? atFirstFlush()
      : { name: 'never', prefix: [], arm: () => {} };
    await program.start([], { prefix: kill.prefix });
    await desktop.focusDesktop();
    await shots.editArea(AREA);
    await shots.clickButton('保存');
    await desktop.waitForActive(await desktop.waitForWindow({ text: '保存截图' }));
    await desktop.press('ctrl+a');
    await desktop.type(NAME);
    await desktop.press('Return');
    const yes = await desktop.waitForWindow({ class: 'Button', text: '&Yes', process: program.process }); // Replace it?
    await desktop.waitForActive(yes);
    const disarm = await kill.arm(program);
    await desktop.click(yes);
    const ended = () => program.child.exitCode !== null || program.child.signalCode !== null;
    const saved = () => !fs.readFileSync(target).equals(oldBytes) && isWholeNewPicture(fs.readFileSync(target));
    await desktop.until('the end of the save', () => ended() || saved());
    const bytes = fs.readFileSync(target);
    const kept = bytes.equals(oldBytes) ? 'old' : isWholeNewPicture(bytes) ? 'new' : `damaged (${bytes.length} bytes)`;
    outcomes.push({ moment: kill.name, kept, left: program.list('screenshots') });
    disarm?.();
    if (!ended()) await desktop.probe('terminate', { process: program.process }); // The tracer's child, not ours.
    await program.kill();
  }

  context.diagnostic(JSON.stringify(outcomes));
  const whole = outcomes.filter(({ kept }) => kept === 'old' || kept === 'new');
  context.diagnostic(`pictures kept whole: ${whole.length} of ${outcomes.length}`);
  assert.deepEqual(outcomes.filter((outcome) => !whole.includes(outcome)), []);
  assert.equal(outcomes[0].kept, 'new');
  assert.deepEqual(outcomes[0].left, [NAME]); // Nothing beside it once the save is over.
});
