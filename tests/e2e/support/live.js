// What the live-streaming tests share: the installed component, the session's files and processes, and viewers.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { launchBrowser } from './browser.js';
import * as desktop from './desktop.js';

export const installLiveComponent = (program) =>
  fs.cpSync(path.join(desktop.STANDINS, 'live'), program.path('runtime/live'), { recursive: true });

/** The ports, tokens and secrets in a session folder's configuration. */
export function readSession(folder) {
  const config = ['srs.conf', 'lighttpd.conf'].map((name) => fs.readFileSync(path.join(folder, name), 'utf8')).join('');
  const find = (pattern) => pattern.exec(config)[1];
  const [port, token] = [find(/server.port = (\d+)/), find(/== "\/(\w+)\/"/)];
  return {
    folder,
    url: `http://127.0.0.1:${port}/${token}/`,
    port: Number(port),
    apiPort: find(/listen 127.0.0.1:(\d+); crossdomain/),
    apiToken: find(/token (\w+);/),
    hookSecret: find(/hooks\/(\w+);/),
    bridgePort: find(/"port" => (\d+)/),
  };
}

/** The Linux processes, Wine's included, that work in the folder. */
export function processesIn(folder) {
  const real = fs.realpathSync(folder);
  return fs.readdirSync('/proc').flatMap((id) => {
    try {
      const inside = /^\d+$/.test(id) && fs.readlinkSync(`/proc/${id}/cwd`) === real;
      return inside ? [{ id: Number(id), name: fs.readFileSync(`/proc/${id}/comm`, 'utf8').trim() }] : [];
    } catch {
      return []; // It has ended meanwhile, or is not ours.
    }
  });
}

const isListening = (port) =>
  new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => resolve(Boolean(socket.destroy()))).on('error', () => resolve(false));
  });

export async function assertNothingLeft(session) {
  await desktop.until('the servers to end', () => processesIn(session.folder).length === 0);
  for (const port of [session.port, session.apiPort, session.bridgePort])
    await desktop.until(`port ${port} to close`, async () => !(await isListening(port)));
}

export function assertNoSecret(message, session) {
  assert.match(message, /token \[redacted\];[^]*hooks\/\[redacted\];/);
  for (const secret of [session.apiToken, session.hookSecret]) assert.ok(!message.includes(secret));
}

/** The newest picture that the RTMP server has received, as readPicture gives it. */
export async function lastReceivedPicture(session) {
  const file = path.join(session.folder, 'last.ppm');
  await desktop.run('ffmpeg', ['-y', '-v', 'quiet', '-i', path.join(session.folder, 'received.flv'), '-update', 1, file]);
  return desktop.readPicture(file);
}

export const launchViewerBrowser = (context) =>
  launchBrowser(context, ['--allow-loopback-in-peer-connection', '--disable-features=WebRtcHideLocalIpsWithMdns']);

export const waitForViewerText = (page, text, timeout = 45_000) => page.getByRole('heading', { name: text }).waitFor({ timeout });

/** A viewer must learn of a stop within this time. Gives the time it took. */
export const END_NOTICE_MS = 2000;
export async function waitForEndNotice(page, since) {
  await waitForViewerText(page, '直播已结束', Math.max(since + END_NOTICE_MS - Date.now(), 1));
  return Date.now() - since;
}

/** Drops the players as the media server's API does it: by their client ids. */
export async function dropPlayers(session) {
  const api = `http://127.0.0.1:${session.apiPort}/api/v1/clients/`;
  const call = async (target, method = 'GET') =>
    (await fetch(api + target, { method, headers: { Authorization: `Bearer ${session.apiToken}` } })).json();
  const players = (await call('?start=0&count=100')).clients.filter(({ type }) => type === 'rtc-play');
  assert.ok(players.length > 0);
  for (const { id } of players) assert.equal((await call(id, 'DELETE')).code, 0);
}
export const waitForPlaying = (page) => page.waitForSelector('body[data-state=playing]', { timeout: 45_000 });

/** A pixel of the video that a page is playing, as 0xRRGGBB. */
export const videoPixel = (page, point) =>
  page.evaluate(({ x, y }) => {
    const context = new OffscreenCanvas(1, 1).getContext('2d');
    context.drawImage(document.querySelector('video'), -x, -y);
    const [red, green, blue] = context.getImageData(0, 0, 1, 1).data;
    return (red << 16) | (green << 8) | blue;
  }, point);
