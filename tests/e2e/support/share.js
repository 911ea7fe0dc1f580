// The program with a shared folder, and raw HTTP towards it.
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import * as desktop from './desktop.js';
import { Program, freePort } from './program.js';

function parseReply(bytes) {
  const end = bytes.indexOf('\r\n\r\n');
  const head = bytes.toString('latin1', 0, end + 2);
  const body = bytes.subarray(end + 4);
  return { status: Number(head.split(' ')[1] ?? 0), head, body, text: body.toString() };
}

export class Share {
  /** A program, not started yet, that shares its folder "shared". `files` maps paths in it to their content. */
  static async create(files = {}, settings = {}) {
    const share = new Share();
    share.port = await freePort();
    const config = { root: 'shared', address: '127.0.0.1', port: share.port, upload: true, enabled: true, ...settings };
    share.program = new Program({ config: { share: config } });
    fs.mkdirSync(share.path());
    for (const [file, content] of Object.entries(files)) share.program.write(path.join('shared', file), content);
    return share;
  }

  static start = async (files, settings) => (await Share.create(files, settings)).start();

  async start() {
    await this.program.start();
    await this.readToken();
    return this;
  }

  async readToken() {
    [, this.token] = /csrfToken = '([0-9a-f]{32})'/.exec((await this.request('GET /')).text);
  }

  get url() {
    return `http://127.0.0.1:${this.port}/`;
  }

  path = (...parts) => this.program.path('shared', ...parts);
  list = () => this.program.list('shared');
  temporaryFiles = () => this.list().filter((name) => name.startsWith('.upload-'));
  recordedUploads = () => this.program.config()['share-uploads']?.files ?? [];

  /** An open connection; its `reply` resolves when the server has closed it, with status 0 if it said nothing. */
  async connect() {
    const socket = net.connect(this.port, '127.0.0.1');
    await new Promise((resolve, reject) => socket.once('connect', resolve).on('error', reject));
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.reply = new Promise((resolve) => socket.on('close', () => resolve(parseReply(Buffer.concat(chunks)))));
    return socket;
  }

  async send(bytes) {
    const socket = await this.connect();
    socket.write(bytes);
    return socket.reply;
  }

  /** The head that one of the share's pages would send; a header given as null is left out. */
  head(line, headers = {}) {
    const host = `127.0.0.1:${this.port}`;
    const all = Object.entries({ Host: host, Origin: `http://${host}`, 'X-CSRF-Token': this.token, ...headers });
    return `${line} HTTP/1.1\r\n${all.map(([name, value]) => (value === null ? '' : `${name}: ${value}\r\n`)).join('')}\r\n`;
  }

  request(line, headers = {}, body = '') {
    const head = this.head(line, { 'Content-Length': Buffer.byteLength(body), ...headers });
    return this.send(Buffer.concat([Buffer.from(head, 'latin1'), Buffer.from(body)]));
  }

  post = (message) => this.request('POST /?im=chat', { 'Content-Type': 'application/json' }, JSON.stringify(message));

  /** Sends the first of `length` bytes, and gives the connection once the temporary file is there. */
  async beginUpload(target, length) {
    const before = this.temporaryFiles().length;
    const socket = await this.connect();
    socket.write(`${this.head(`PUT ${target}`, { 'Content-Length': length })}x`);
    await desktop.until('the temporary file', () => this.temporaryFiles().length > before);
    return socket;
  }

  /** The same, kept alive byte by byte for as long as a test may take. */
  async beginEndlessUpload(target) {
    const socket = await this.beginUpload(target, 1 << 20);
    const timer = setInterval(() => socket.writable && socket.write('x'), 500);
    socket.on('close', () => clearInterval(timer));
    return socket;
  }
}

/** The text of the QR code in a picture file. */
export const readQRCode = async (file) => (await desktop.run('zbarimg', ['--quiet', '--raw', '--nodbus', file])).trim();
