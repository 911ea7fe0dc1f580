// Stands in for the SRS media server, as its configuration file asks: the HTTP API with its bearer token, the hooks,
// RTMP in (through ffmpeg's server) and WebRTC out (through werift, on ports of its own). What was published is kept
// as received.flv. A player that the on_play hook refuses is hung up on without an answer, as by the real server. Its
// client list holds the publisher as well as the players, ten at a time unless asked for more, and a client is dropped
// by its id alone.
// LIVE_SERVER_FAULT makes it misbehave: "dies" and "mute" both print the configuration first.
import { randomUUID } from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import readline from 'node:readline';
import { text } from 'node:stream/consumers';
import { setTimeout as delay } from 'node:timers/promises';
import { FlvReader, Player } from './media.js';

/** "a { b c; }" gives { a: { b: 'c' } }. */
function parseConfig(source) {
  const blocks = [{}];
  for (const [, statement, end] of source.matchAll(/([^;{}]*)([;{}])/g)) {
    const [name, ...values] = statement.trim().split(/\s+/);
    if (end === '{') blocks.push((blocks.at(-1)[name] = {}));
    else if (end === ';') blocks.at(-1)[name] = values.join(' ');
    else blocks.pop();
  }
  if (blocks.length !== 1) throw new Error('unbalanced braces');
  return blocks[0];
}

/** ffmpeg has no way to say that it is listening, and a trial connection would use up its only one. */
async function waitForListener(port) {
  const entry = `0100007F:${Number(port).toString(16).toUpperCase().padStart(4, '0')} 00000000:0000 0A`;
  while (!fs.readFileSync('/proc/net/tcp', 'utf8').includes(entry)) await delay(20);
}

const CLIENT_NOT_FOUND = 2049;
const PUBLISHER_ID = 'publisher';

class MediaServer {
  players = new Map();
  stream = null;
  publisher = null;

  constructor(config) {
    this.config = config;
  }

  async callHook(action, fields) {
    const response = await fetch(this.config.vhost.http_hooks[action], {
      method: 'POST',
      body: JSON.stringify({ server_id: 'vid-test', action, ip: '127.0.0.1', vhost: '__defaultVhost__', ...fields }),
    });
    return response.status === 200 && (await response.text()) === '0';
  }

  async takeRtmp(startChild) {
    const { listen } = this.config.rtmp;
    const ffmpeg = startChild('ffmpeg', [
      ...['-nostdin', '-loglevel', 'warning', '-probesize', '32', '-analyzeduration', '1', '-fpsprobesize', '0'],
      ...['-f', 'flv', '-listen', '1', '-i', `rtmp://${listen}/live/any`, '-c', 'copy', '-flush_packets', '1', '-f', 'flv', '-'],
    ]);
    const reader = new FlvReader((frame) => this.players.forEach((player) => player.send(frame)));
    ffmpeg.stdout.on('data', (bytes) => {
      fs.appendFileSync('received.flv', bytes);
      reader.push(bytes);
    });
    // Its warning about the unexpected name is how we learn what the publisher asked for.
    readline.createInterface(ffmpeg.stderr).on('line', async (line) => {
      const [, stream, param] = /Unexpected stream ([^?]+)(\?.*), expecting/.exec(line) ?? [];
      if (!stream) return;
      const fields = { client_id: PUBLISHER_ID, app: 'live', stream, param };
      if (await this.callHook('on_publish', fields)) [this.stream, this.publisher] = [stream, ffmpeg];
      else ffmpeg.kill('SIGKILL');
    });
    await waitForListener(listen.split(':')[1]);
  }

  async play(query, offer) {
    const id = randomUUID();
    const fields = { client_id: id, app: query.get('app'), stream: query.get('stream'), param: `${query}` };
    if (!(await this.callHook('on_play', fields))) return null; // The real one hangs up without a word.
    const player = new Player();
    player.stop = async () => {
      this.players.delete(id);
      await player.close();
      await this.callHook('on_stop', fields);
    };
    this.players.set(id, player);
    const location = `/rtc/v1/whip/?action=delete&app=${fields.app}&stream=${fields.stream}&session=${id}`;
    return [201, await player.answer(offer), { Location: location, 'Content-Type': 'application/sdp' }];
  }

  clients() {
    const players = [...this.players.keys()].map((id) => ({ id, type: 'rtc-play', stream: this.stream, publish: false }));
    const publisher = this.stream ? [{ id: PUBLISHER_ID, type: 'fmle-publish', stream: this.stream, publish: true }] : [];
    return [...publisher, ...players];
  }

  /** A lost connection: no hook tells of it. */
  dropClient(id) {
    if (id === PUBLISHER_ID && this.publisher) this.publisher.kill('SIGKILL');
    else if (this.players.has(id)) this.players.get(id).close();
    else return CLIENT_NOT_FOUND;
    this.players.delete(id);
    return 0;
  }

  async answer(request) {
    const { pathname, searchParams } = new URL(request.url, 'http://server');
    const body = await text(request);
    const json = (members, code = 0) => [200, JSON.stringify({ code, ...members })];
    if (request.headers.authorization !== `Bearer ${this.config.http_api.auth.token}`) return [401, ''];
    const [, clientId] = /^\/api\/v1\/clients\/(.*)$/.exec(pathname) ?? [];
    if (request.method === 'DELETE' && clientId !== undefined) return json({}, this.dropClient(clientId));
    switch (`${request.method} ${pathname}`) {
      case 'GET /api/v1/versions':
        return json({ data: { major: 8 } });
      case 'GET /api/v1/streams/':
        return json({ streams: this.stream ? [{ app: 'live', name: this.stream, publish: { active: true } }] : [] });
      case 'GET /api/v1/clients/': {
        const start = Number(searchParams.get('start') ?? 0);
        return json({ clients: this.clients().slice(start, start + Number(searchParams.get('count') ?? 10)) });
      }
      case 'POST /rtc/v1/whep/':
        return this.play(searchParams, body);
      case 'DELETE /rtc/v1/whip/':
        await this.players.get(searchParams.get('session'))?.stop();
        return [200, ''];
      default:
        return [404, ''];
    }
  }
}

export async function runSrs({ args, startChild, output }) {
  if (args[0] !== '-c') throw new Error('usage: srs -c FILE');
  if (Object.keys(process.env).some((name) => /^SRS_/i.test(name))) throw new Error('the environment overrides the file');
  const source = fs.readFileSync(args[1], 'utf8');
  const config = parseConfig(source);
  const [host, port] = config.http_api.listen.split(':');

  const fault = process.env.LIVE_SERVER_FAULT;
  if (fault) output.write(`${'more than a pipe holds\n'.repeat(10_000)}${source}srs ${fault}\n`);
  if (fault === 'dies') return output.end();
  if (fault === 'mute') return http.createServer(() => {}).listen(port, host);

  const server = new MediaServer(config);
  await server.takeRtmp(startChild);
  http
    .createServer(async (request, response) => {
      const answer = await server.answer(request);
      if (!answer) return request.socket.destroy();
      const [status, body, headers] = answer;
      response.writeHead(status, headers).end(body);
    })
    .listen(port, host);
}
