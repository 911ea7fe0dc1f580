// The Linux half of Server.cpp: NAME PORT [ARGUMENT…], run in the session folder. It prints through the connection to
// its Windows half, and ends with it.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';

const [name, port, ...args] = process.argv.slice(2);
const windows = net.connect(Number(port), '127.0.0.1');
windows.on('close', () => process.exit()).on('error', () => process.exit()).resume();
process.on('uncaughtException', (error) => windows.end(`${error.stack}\n`));
await once(windows, 'connect');

function startChild(command, childArgs) {
  const child = spawn(command, childArgs, { stdio: ['ignore', 'pipe', 'pipe'] });
  process.on('exit', () => child.kill('SIGKILL'));
  return child;
}

/** The real server reads the real file; only the drive letter of its document root is beyond it. */
function runLighttpd() {
  const [, root] = /^server.document-root = "C:(.*)"\r$/m.exec(fs.readFileSync(args.at(-1), 'utf8'));
  const linuxRoot = path.join(process.env.WINEPREFIX, 'drive_c', root);
  fs.writeFileSync('linux.conf', `include "${args.at(-1)}"\nserver.document-root := "${linuxRoot}"\n`);
  const child = startChild('/usr/sbin/lighttpd', [...args.slice(0, -1), 'linux.conf']);
  child.stderr.pipe(windows);
}

if (name === 'lighttpd') runLighttpd();
else (await import('./srs.js')).runSrs({ args, startChild, output: windows });
