// The file share's server, from a stranger's side of the network.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import * as desktop from './support/desktop.js';
import { scenario } from './support/program.js';
import { Share, readQRCode } from './support/share.js';

const SECRET = 'not for strangers';
const JSON_TYPE = { 'Content-Type': 'application/json; charset=utf-8' };
const MESSAGE = '{"name":"Tom","text":"hi"}';
const COMMON_HEADERS = 'Connection: close\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\nCache-Control: no-store\r\n';
// As Windows gives it, without the domain.
const computerName = os.hostname().split('.')[0];
const listedNames = ({ text }) => [...text.matchAll(/data-name="([^"]*)"/g)].map(([, name]) => name);

/** Beside the root lie secrets, one in a folder whose name begins like the root's; links in the root lead to them. */
async function startBesideSecrets() {
  const share = await Share.create({ 'a.txt': 'a', 'sub/b.txt': 'b', '.git/config': '' });
  share.program.write('secret.txt', SECRET);
  share.program.write('shared-not/secret.txt', SECRET);
  fs.symlinkSync('../shared-not', share.path('folder-link'));
  fs.symlinkSync('../../shared-not/secret.txt', share.path('sub/file-link'));
  return share.start();
}

/** Each row is a status followed by the arguments of Share.request. */
async function checkStatuses(share, rows) {
  const wrong = [];
  for (const [status, ...request] of rows) {
    const reply = await share.request(...request);
    if (reply.status !== status || reply.text.includes(SECRET)) wrong.push({ request, wanted: status, got: reply.status });
  }
  assert.deepEqual(wrong, []);
}

/** The share's QR code, drawn from its SVG modules into a greyscale picture file. */
function qrPicture(svg) {
  const [, size] = /viewBox="0 0 (\d+) /.exec(svg);
  const [scale, width] = [8, Number(size) * 8];
  const pixels = Buffer.alloc(width * width, 255);
  for (const [, x, y] of svg.matchAll(/M(\d+) (\d+)h1v1h-1z/g)) {
    for (let row = 0; row < scale; row++) pixels.fill(0, (y * scale + row) * width + x * scale, (y * scale + row) * width + (Number(x) + 1) * scale);
  }
  const file = path.join(desktop.DRIVE_C, 'share-qr.pgm');
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`P5 ${width} ${width} 255\n`), pixels]));
  return file;
}

const all = (status, method, targets, ...rest) => targets.map((target) => [status, `${method} ${target}`, ...rest]);

scenario('folders, downloads and previews are served with their exact headers', async () => {
  const big = crypto.randomBytes(5_000_000);
  const share = await Share.create({ '文 件+.bin': big, 'sub/photo.JPG': 'jpeg', '.hidden': '', 'nul.txt': '' });
  const written = new Date(2024, 4, 6, 13, 45, 10);
  fs.utimesSync(share.path('文 件+.bin'), written, written);
  await share.start();

  const page = await share.request('GET /');
  assert.equal(
    page.head,
    `HTTP/1.1 200 OK\r\n${COMMON_HEADERS}Content-Type: text/html; charset=utf-8\r\nContent-Security-Policy: default-src 'none'; ` +
      `script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src 'self'; connect-src 'self'\r\nContent-Length: ${page.body.length}\r\n`,
  );
  assert.deepEqual(listedNames(page), ['sub', '文 件+.bin']);
  assert.match(page.text, /4\.8 MB<\/span><time datetime="2024-05-06T13:45:10">2024-05-06 13:45</);

  const name = '%E6%96%87%20%E4%BB%B6%2B.bin';
  const download = await share.request(`GET /${name.replace('%2B', '+')}`);
  assert.equal(
    download.head,
    'HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Type: application/octet-stream\r\nX-Content-Type-Options: nosniff\r\n' +
      `Referrer-Policy: no-referrer\r\nContent-Disposition: attachment; filename*=UTF-8''${name}\r\nContent-Length: 5000000\r\n`,
  );
  assert.ok(download.body.equals(big));
  const headOnly = await share.request(`HEAD /${name}`);
  assert.deepEqual([headOnly.head, headOnly.text], [download.head, '']);
  assert.match((await share.request('GET /sub%2fphoto.JPG?preview=1')).head, /Type: image\/jpeg\r\n.*Disposition: inline;/s);

  const missing = await share.request('GET /missing');
  assert.equal(missing.head, `HTTP/1.1 404 Not Found\r\n${COMMON_HEADERS}Content-Type: text/plain; charset=utf-8\r\nContent-Length: 18\r\n`);
  assert.equal(missing.text, '请求无法完成');
  assert.equal((await share.request('GET /%zz')).text, 'Invalid request');
});

scenario('no path leads out of the folder or to a device, and no link to another host', async () => {
  const share = await startBesideSecrets();
  await checkStatuses(share, [
    ...all(403, 'GET', [
      '/..', '/../secret.txt', '/%2e%2e/secret.txt', '/..%2Fsecret.txt', '/.%2E%2fsecret.txt', '/sub/../../secret.txt',
      '/../shared-not/secret.txt', `/${'../'.repeat(40)}windows/`, '/%2F..%2F..%2Fsecret.txt', '/..\\secret.txt', '/..%5Csecret.txt',
      '/sub%5Cb.txt', '/%5C%5Chost%5Cshare', '/C:/windows/', '/C%3A', '/a.txt::$DATA', '/a.txt%00.png', '/..?im=qrcode',
      '/..%20/secret.txt', '/.../secret.txt',
      '/%c0%ae%c0%ae/secret.txt', '/..%c0%afsecret.txt', '/%e0%80%ae', '/%ed%a0%80', '/\xff',
      '/folder-link', '/folder-link/', '/folder-link/secret.txt', '/folder-link/missing', '/sub/file-link',
      '/CON', '/nul', '/NUL.txt', '/sub/aux%20.tar.gz', '/COM1', '/lpt9.', '/COM%C2%B9', '/CONIN$', '/prn/a.txt',
      '/?preview=1', '/a.txt?preview=1', `/${'x'.repeat(10_000)}`, `/${'x/'.repeat(7000)}`,
    ]),
    ...all(404, 'GET', [
      '/%252e%252e/secret.txt', '/%EF%BC%8E%EF%BC%8E/secret.txt', '/*', '/a.tx%3F', '/console', '/com10', '/a.txt/b',
      '/a.txt?im=qrcode', '/sub?im=chat',
    ]),
    ...all(400, 'GET', ['', 'a.txt', '//other.host/', 'http://other.host/', '/a.txt#x', '/%', '/%2', '/%-1', '/%u002e', '/?im=qrcode&x=1']),
    ...['DELETE /a.txt', 'get /', 'POST /a.txt', 'POST /?im=qrcode', 'HEAD /?im=qrcode', 'GET /a.txt?im=attachment'].map((line) => [405, line]),
  ]);

  const root = await share.request('GET /');
  assert.deepEqual(listedNames(root), ['sub', 'a.txt']);
  for (const detour of ['/%2Fother.host/..', '/sub/..', '/./']) assert.equal((await share.request(`GET ${detour}`)).text, root.text);
  for (const query of ['', '?im=qrcode']) {
    const [detour, direct] = [await share.request(`GET /%2Fother.host/../sub//${query}`), await share.request(`GET /sub${query}`)];
    assert.deepEqual([detour.status, detour.text], [200, direct.text]);
  }
});

scenario('bad writes get their status and leave nothing behind', async () => {
  const share = await startBesideSecrets();
  const before = share.list();
  const strangers = [
    { 'X-CSRF-Token': null }, { 'X-CSRF-Token': '0'.repeat(32) }, { 'X-CSRF-Token': `${share.token}0` },
    { Origin: null }, { Origin: 'null' }, { Origin: 'http://other.host' }, { Origin: share.url },
  ];
  await checkStatuses(share, [
    ...strangers.flatMap((headers) => [
      [403, 'PUT /new.txt', headers, 'x'],
      [403, 'PUT /new.txt?im=attachment&name=Tom', headers, 'x'],
      [403, 'POST /?im=chat', { ...JSON_TYPE, ...headers }, MESSAGE],
    ]),
    ...all(403, 'PUT', ['/../new.txt', '/..%5Cnew.txt', '/...', '/folder-link/new.txt', '/a.txt:stream', '/NUL', '/con.txt', '/%ff.txt'], {}, 'x'),
    ...all(400, 'PUT', [
      '/', '/.env', '/sub/new.txt', '/sub/../new.txt', '/new.txt/', '/a..b', '/new.txt.', '/new.txt%20', '/a%3F', '/a*', '/a|', '/a%22',
      '/a%3C', '/a%3E', '/a%0Ab', `/${'x'.repeat(256)}`, '/new.txt?x=1', '/a%7F?im=attachment&name=Tom',
      ...['', '&name=', '&name=+', '&name=%zz', '&name=%ff', '&name=a&name=b', '&name=a&x=1', `&name=${'x'.repeat(25)}`].map((rest) => `/new.txt?im=attachment${rest}`),
    ], {}, 'x'),
    ...[null, '-1', '1x', 104857601, '9'.repeat(30)].map((length) => [413, 'PUT /new.txt', { 'Content-Length': length }]),
    [400, 'PUT /new.txt', { 'Transfer-Encoding': 'chunked' }, '0\r\n\r\n'],
    ...all(409, 'PUT', ['/a.txt', '/A.TXT', '/sub'], {}, 'x'.repeat(500_000)),

    ...all(400, 'GET', ['since=abc', 'since=', 'since=-1', 'since=+1', 'since=5&since=6', `since=${'9'.repeat(19)}`, 'im=chat', 'x=1', ''].map((rest) => `/?im=chat&${rest}`)),
    ...all(405, 'PUT', ['/?im=chat']),
    [400, 'POST /?im=chat', { 'Content-Type': 'text/plain' }, MESSAGE],
    [400, 'POST /?im=chat', { ...JSON_TYPE, 'Transfer-Encoding': 'chunked' }, MESSAGE],
    ...['', '{', '['.repeat(8192), '{"name":"Tom","text":" "}'].map((body) => [400, 'POST /?im=chat', JSON_TYPE, body]),
    [413, 'POST /?im=chat', JSON_TYPE, MESSAGE.padEnd(8193)],
  ]);
  assert.deepEqual([share.list(), share.program.list('shared/sub'), share.program.list('shared-not')], [before, ['b.txt', 'file-link'], ['secret.txt']]);
  assert.equal(fs.readFileSync(share.path('a.txt'), 'utf8'), 'a');
  assert.equal(JSON.parse((await share.request('GET /?im=chat')).text).lastId, 0);
});

scenario('oversized, broken and slow requests end with a status, and the ninth client is turned away', async () => {
  const share = await Share.start();
  const headOf = (length) => `${'GET / HTTP/1.1\r\nHost: localhost\r\nX: '.padEnd(length - 4, 'x')}\r\n\r\n`;
  const heads = [headOf(16384), headOf(16385), 'x'.repeat(100_000), 'GET /\r\n\r\n', '\r\n\r\n', '\x16\x03\x01\0\xff\r\n\r\n'];
  const statuses = [];
  for (const head of heads) statuses.push((await share.send(head)).status);
  assert.deepEqual(statuses, [200, 400, 400, 400, 400, 400]);

  const [silent, dripping, stalledPost] = [await share.connect(), await share.connect(), await share.connect()];
  const drip = setInterval(() => dripping.writable && dripping.write('x'), 100);
  stalledPost.write(`${share.head('POST /?im=chat', { ...JSON_TYPE, 'Content-Length': 100 })}{`);
  const stalledUpload = await share.beginUpload('/stalled', 100);
  const replies = await Promise.all([silent, dripping, stalledPost, stalledUpload].map(({ reply }) => reply));
  clearInterval(drip);
  assert.deepEqual(replies.map(({ status }) => status), [408, 408, 408, 408]);

  const eight = [];
  while (eight.length < 8) eight.push(await share.beginEndlessUpload(`/${eight.length}`));
  const ninth = await share.request('GET /');
  assert.deepEqual([ninth.status, ninth.text], [503, '共享繁忙，请稍后重试']);
  for (const socket of eight) socket.destroy();
  await desktop.until('the abandoned uploads to go', () => share.list().length === 0 && share.recordedUploads().length === 0);
  assert.equal((await share.request('GET /')).status, 200);
});

scenario('only a request that names this computer is answered, on every route', async () => {
  const share = await Share.start({ 'a.txt': SECRET, 'photo.png': SECRET, 'sub/b.txt': SECRET }, { address: '0.0.0.0' });
  await share.post({ name: 'Tom', text: SECRET });
  const { port } = share;
  const routes = [
    ['GET /'], ['HEAD /'], ['GET /sub/'], ['GET /a.txt'], ['HEAD /a.txt'], ['GET /photo.png?preview=1'], ['GET /?im=qrcode'],
    ['GET /missing'], ['GET /?im=chat'], ['POST /?im=chat', JSON_TYPE, MESSAGE], ['PUT /new.txt', {}, 'x'],
    ['PUT /new.txt?im=attachment&name=Tom', {}, 'x'], ['DELETE /a.txt'],
  ];
  // A page of another site whose name has come to resolve to this computer sends its own name, and its own origin.
  const foreign = ['evil.example', `evil.example:${port}`, `127.0.0.1.evil.example:${port}`, `${computerName}.evil.example:${port}`,
    `localhost.evil.example:${port}`, `localhost:${port + 1}`, `0.0.0.0:${port}`, `[::1]:${port}`];
  const wrong = [];
  for (const host of foreign) {
    for (const [line, headers, body] of routes) {
      const reply = await share.request(line, { ...headers, Host: host, Origin: `http://${host}` }, body);
      if (reply.status !== 403 || reply.text !== '请求无法完成') wrong.push({ host, line, got: reply.status });
    }
  }
  assert.deepEqual(wrong, []);
  assert.equal((await share.request('GET /', { Host: null })).status, 400);
  assert.deepEqual(share.list(), ['a.txt', 'photo.png', 'sub']);
  assert.equal(JSON.parse((await share.request('GET /?im=chat')).text).lastId, 1);

  // The address in the QR code and the computer's own names are served, and may write.
  const shown = new URL(await readQRCode(qrPicture((await share.request('GET /?im=qrcode')).text)));
  const own = [shown.host, `localhost:${port}`, `${computerName}:${port}`, `${computerName.toUpperCase()}.local:${port}`, computerName];
  for (const [i, host] of own.entries()) {
    const headers = { Host: host, Origin: `http://${host}` };
    const statuses = [
      (await share.request('GET /', headers)).status,
      (await share.request('GET /a.txt', headers)).status,
      (await share.request(`PUT /new-${i}.txt`, headers, 'x')).status,
      (await share.request('POST /?im=chat', { ...JSON_TYPE, ...headers }, MESSAGE)).status,
    ];
    assert.deepEqual(statuses, [200, 200, 201, 201], host);
  }
});

scenario('what the pages do not list is not served, and names that would lie about themselves are refused', async () => {
  const share = await Share.create({ '.env': SECRET, '.git/config': SECRET, 'sub/.hidden': SECRET, 'photo.png': 'png', '\u202egnp.exe': 'x' });
  const root = `C:\\${path.basename(share.program.folder)}\\shared`;
  const fits = 259 - root.length - 1;
  await share.start();

  assert.deepEqual(listedNames(await share.request('GET /')).toSorted(), ['[U+202E]gnp.exe', 'photo.png', 'sub']);
  const download = await share.request('GET /%E2%80%AEgnp.exe');
  assert.equal(download.text, 'x');
  // Saved under the name that the page shows.
  assert.match(download.head, /\r\nContent-Disposition: attachment; filename\*=UTF-8''%5BU%2B202E%5Dgnp\.exe\r\n/);
  await checkStatuses(share, [
    ...all(403, 'GET', ['/.env', '/.git/config', '/.git/', '/.git', '/.git?im=qrcode', '/sub/.hidden', '/sub/.hidden?preview=1', '/sub/.missing', '/./.env']),
    ...all(403, 'HEAD', ['/.env', '/.git/config']),
    [200, 'GET /photo.png?preview=1'],
    [200, 'GET /?im=qrcode'],
  ]);

  // Refused before a byte of the body comes: the path could not be written, or the name would not read as it is.
  const refusedAtOnce = async (target) => {
    const socket = await share.connect();
    socket.write(share.head(`PUT ${target}`, { 'Content-Length': 100_000_000 }));
    return (await socket.reply).status;
  };
  const names = [`/${'u'.repeat(fits + 1)}`, '/%E2%80%AEgnp.exe', '/a%E2%81%A6b.txt', '/%D8%9Cx', '/a%E2%80%8Fb', '/%E2%80%AAx.txt?im=attachment&name=Tom'];
  const statuses = [];
  for (const name of names) statuses.push(await refusedAtOnce(name));
  assert.deepEqual(statuses, names.map(() => 400));
  assert.equal((await share.request(`PUT /${'u'.repeat(fits)}`, {}, 'whole')).status, 201);
  assert.equal(fs.readFileSync(share.path('u'.repeat(fits)), 'utf8'), 'whole');
  assert.equal((await share.request('PUT /x.txt?im=attachment&name=%zz')).text, '请求无法完成');

  // Chat names and texts are taken as they are; the page shows them in the order in which they are stored.
  assert.equal((await share.post({ name: '\u202eTom', text: '\u202egnp.exe' })).status, 201);
});

scenario('a file or folder is served under the name that its folder lists, and under no other spelling', async () => {
  const share = await Share.create({ '.env': SECRET, '.git/config': SECRET, '.photo.png': SECRET, 'both.txt': 'both' });
  const root = `C:\\${path.basename(share.program.folder)}\\shared`;
  // Names whose whole path has the given length. Windows opens a path below MAX_PATH, and lists a folder with "\\*".
  const named = (length, fill) => `${length}`.padEnd(length - root.length - 1, fill);
  const lengths = [256, 257, 258, 259, 260];
  for (const length of lengths) {
    share.program.write(path.join('shared', named(length, 'f')), SECRET);
    share.program.write(path.join('shared', named(length, 'd'), 'x'), SECRET);
  }
  const tooLong = named(265, 'l');
  share.program.write(path.join('shared', tooLong), SECRET);
  // Made by a system other than Windows: Win32 would open them without their last dot or blank.
  for (const name of ['both.txt.', 'both.txt ', 'lone.txt.', 'x.txt ']) share.program.write(path.join('shared', name), SECRET);
  await share.start();

  const listed = listedNames(await share.request('GET /'));
  const table = [];
  for (const length of lengths) {
    const [file, folder] = [named(length, 'f'), named(length, 'd')];
    const fileServed = (await share.request(`GET /${file}`)).status === 200;
    const folderServed = (await share.request(`GET /${folder}/`)).status === 200;
    table.push([length, listed.includes(file), fileServed, listed.includes(folder), folderServed]);
  }
  assert.deepEqual(table, [
    [256, true, true, true, true],
    [257, true, true, true, true],
    [258, true, true, false, false],
    [259, true, true, false, false],
    [260, false, false, false, false],
  ]);
  assert.deepEqual(listed.filter((name) => !/^\d{3}/.test(name)).toSorted(), ['both.txt']);

  // Each short name stands for what no page lists; Windows would open it all the same.
  const shortNameOf = async (name) => {
    const shortPath = await desktop.probe('shortPath', { path: `\\\\?\\${root}\\${name.replaceAll('/', '\\')}` });
    return shortPath.split('\\').slice(-name.split('/').length).join('/');
  };
  const hidden = ['.env', '.git', '.git/config', '.photo.png', tooLong, named(259, 'd'), `${named(259, 'd')}/x`, named(260, 'f')];
  const spellings = [];
  for (const name of hidden) spellings.push(await shortNameOf(name));
  assert.deepEqual(spellings.filter((spelling, i) => spelling === hidden[i]), []);
  const before = share.list();
  const wrong = [];
  const routes = (target) => [
    `GET /${target}`, `HEAD /${target}`, `GET /${target}/`, `GET /${target}?preview=1`, `GET /${target}?im=qrcode`, `PUT /${target}`,
  ];
  for (const target of [...spellings, 'both.txt.', 'both.txt%20', 'lone.txt.', 'x.txt%20', 'both.txt.%20.']) {
    for (const line of routes(target)) {
      const reply = await share.request(line, {}, 'x');
      if (reply.status < 400 || reply.text.includes(SECRET)) wrong.push({ line, got: reply.status });
    }
  }
  assert.deepEqual(wrong, []);
  assert.deepEqual(share.list(), before);
  assert.equal((await share.request('GET /BOTH.TXT')).text, 'both');

  // Listening on loopback alone, the share is not reached under the computer's name, which others on the network can claim.
  const { port } = share;
  const statuses = [];
  for (const host of [`127.0.0.1:${port}`, `localhost:${port}`, `${computerName}:${port}`, `${computerName}.local:${port}`, computerName]) {
    statuses.push((await share.request('GET /', { Host: host, Origin: `http://${host}` })).status);
  }
  assert.deepEqual(statuses, [200, 200, 403, 403, 403]);
});

scenario('a crowd of slow clients gets busy replies at once, and the share serves again soon after it goes', async () => {
  const share = await Share.start();
  let trickling = true;
  const tricklers = new Set();
  const trickle = () => {
    if (!trickling) return;
    const socket = net.connect(share.port, '127.0.0.1');
    tricklers.add(socket);
    const timer = setInterval(() => socket.writable && socket.write('G'), 100);
    socket.on('error', () => {}).on('close', () => {
      clearInterval(timer);
      tricklers.delete(socket);
      trickle();
    });
  };
  for (let i = 0; i < 64; i++) trickle();
  await desktop.until('the crowd to hold every slot', async () => (await share.request('GET /')).status === 503);

  // Each new connection is answered, busy or not, long before a browser would give up.
  const answers = [];
  for (let i = 0; i < 10; i++) {
    const socket = await share.connect();
    socket.write(share.head('GET /'));
    const timeout = new Promise((resolve) => setTimeout(() => resolve({ status: 'none' }), 3000));
    answers.push((await Promise.race([socket.reply, timeout])).status);
    socket.destroy();
  }
  assert.deepEqual(answers.filter((status) => status !== 200 && status !== 503), []);

  trickling = false;
  for (const socket of tricklers) socket.destroy();
  await desktop.until('a page again', async () => (await share.request('GET /')).status === 200, 10_000);
});

scenario('uploads arrive whole or not at all, and never replace a file', async () => {
  const share = await Share.start();
  const bytes = crypto.randomBytes(3_000_000);
  const uploaded = await share.request('PUT /%E5%90%8D%20a+b.bin', { 'Content-Length': bytes.length }, Buffer.concat([bytes, Buffer.from('extra')]));
  assert.deepEqual([uploaded.status, uploaded.text], [201, '已上传']);
  assert.ok(fs.readFileSync(share.path('名 a+b.bin')).equals(bytes));

  const attached = await share.request('PUT /%E7%A9%BA%20.txt?name=Tom+%E6%9D%8E&im=attachment');
  const { time, ...message } = JSON.parse(attached.text).message;
  assert.equal(
    JSON.stringify(message),
    '{"id":1,"name":"Tom 李","text":"","type":"file","attachment":{"name":"空 .txt","path":"%E7%A9%BA%20.txt","size":0}}',
  );
  assert.equal(new Date(time).toISOString(), time);

  const [first, second] = [await share.beginUpload('/race', 2), await share.beginUpload('/race', 2)];
  first.write('1');
  second.write('2');
  const statuses = [(await first.reply).status, (await second.reply).status];
  assert.deepEqual(statuses.toSorted(), [201, 409]);
  assert.equal(fs.readFileSync(share.path('race'), 'utf8'), `x${statuses.indexOf(201) + 1}`);

  const diskFull = path.join(desktop.DRIVE_C, 'disk-full');
  fs.writeFileSync(diskFull, '');
  const unflushed = await share.request('PUT /unflushed', {}, 'x');
  fs.rmSync(diskFull);
  assert.equal(unflushed.status, 500);
  assert.deepEqual([share.list(), share.recordedUploads()], [['race', '名 a+b.bin', '空 .txt'], []]);
});

scenario('an upload cut off by a crash is removed at the next start, and one cut off by the exit at once', async () => {
  const share = await Share.start();
  await share.beginEndlessUpload('/crash');
  await share.program.kill();
  assert.deepEqual(share.recordedUploads(), [{ path: `shared\\${share.temporaryFiles()[0]}`, root: 'shared' }]);

  const oldToken = share.token;
  await share.start();
  assert.deepEqual([share.list(), share.recordedUploads()], [[], []]);
  assert.notEqual(share.token, oldToken);

  const upload = await share.beginEndlessUpload('/exit');
  assert.equal(await share.program.quit(), 0);
  assert.equal((await upload.reply).status, 0);
  assert.deepEqual([share.list(), share.recordedUploads(), share.program.config().share.enabled], [[], [], true]);
});

scenario('with both switches off the share is read-only', async () => {
  const share = await Share.start({}, { upload: false, chatEnabled: false });
  await checkStatuses(share, [[403, 'PUT /a', {}, 'x'], [403, 'POST /?im=chat', JSON_TYPE, MESSAGE]]);
  assert.match(
    (await share.request('GET /?since=0&im=chat')).text,
    /^{"messages":\[\],"lastId":0,"session":"[0-9a-f]{32}","uploadAllowed":false,"chatEnabled":false}$/,
  );
});
