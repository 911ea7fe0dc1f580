// Castrelle.dll with its servers, called as any program would call it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import readline from 'node:readline';
import * as desktop from './desktop.js';
import * as live from './live.js';
import { freePort, Program, startWindowsProgram } from './program.js';

export const [FAILED, STOPPED, STARTING, LIVE] = [-1, 0, 1, 2];

/** tests/desktop/live/Caller.cpp in a fresh installation. */
export class Caller {
  constructor(context, env = {}) {
    this.program = new Program({ prefix: '直播 library-' });
    live.installLiveComponent(this.program);
    fs.copyFileSync(path.join(desktop.STANDINS, 'livecaller.exe'), this.program.path('livecaller.exe'));
    this.child = startWindowsProgram(this.program.path('livecaller.exe'), [], {
      stdio: ['pipe', 'pipe', 'inherit'],
      env: { ...process.env, ...env },
    });
    this.lines = readline.createInterface(this.child.stdout)[Symbol.asyncIterator]();
    context.after(() => this.child.kill('SIGKILL'));
  }

  async call(line) {
    this.child.stdin.write(`${line}\n`);
    return JSON.parse((await this.lines.next()).value);
  }

  async start(job = {}) {
    const [root, session] = [this.program.folder, this.program.path('work/session')].map(desktop.windowsPath);
    return this.call(JSON.stringify({ root, session, width: 161, height: 91, port: await freePort(), ...job }));
  }

  session = () => live.readSession(this.program.path('work/session'));

  /** Polls while the library is in that state. */
  leave = (state) =>
    desktop.until(`the end of state ${state}`, () => this.call('poll').then((info) => info.state !== state && info), 60_000);

  async goLive(job) {
    assert.equal((await this.start(job)).state, STARTING);
    const info = await this.leave(STARTING);
    assert.equal(info.state, LIVE, info.error);
    return info;
  }
}
