// A session of Castrelle.dll, from its start to its end.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import { setTimeout as delay } from 'node:timers/promises';
import { openPage, takePagePicture } from './support/browser.js';
import * as desktop from './support/desktop.js';
import { Caller, LIVE, STOPPED } from './support/live-caller.js';
import * as live from './support/live.js';
import { scenario } from './support/program.js';

scenario('a session finds free ports, serves its page and nothing else, and stops without a trace', async (context) => {
  const taken = net.createServer().listen(0, '0.0.0.0');
  context.after(() => taken.close());
  await once(taken, 'listening');
  const caller = new Caller(context, { srs_LISTEN: '1935' });
  const info = await caller.goLive({ port: taken.address().port });
  const session = caller.session();
  assert.notEqual(info.port, taken.address().port);
  assert.equal(info.port, session.port);
  assert.equal(info.urls.at(-1), session.url);
  assert.equal(info.processes.length, 2);

  const page = await (await fetch(session.url)).text();
  assert.equal(page, fs.readFileSync(caller.program.path('web/viewer.html'), 'utf8').replace(/\r?\n/g, '\r\n'));
  for (const denied of ['../', 'other.js', '../../srs.conf', `../hooks/${session.hookSecret}`])
    assert.equal((await fetch(new URL(denied, session.url))).status, 403, denied);

  const stopped = await caller.call('stop');
  assert.deepEqual(stopped, { ...info, state: STOPPED, urls: [], processes: [] });
  await live.assertNothingLeft(session);
  assert.notEqual((await caller.goLive()).urls.at(-1).split('/')[3], session.url.split('/')[3]);

  live.processesIn(session.folder).forEach(({ id, name }) => name === 'lighttpd' && process.kill(id));
  assert.match((await caller.leave(LIVE)).error, /^Live component exited \(1\): [^]*server stopped/);
  await live.assertNothingLeft(caller.session());
});

scenario('a viewer whose network is lost is told it reconnects, gets the seat back, and learns of a stop at once', async (context) => {
  const caller = new Caller(context);
  await caller.goLive({ maxViewers: 1 });
  const session = caller.session();
  const page = await openPage(await live.launchViewerBrowser(context), session.url);
  await live.waitForPlaying(page);
  const waitForViewers = (count) => desktop.until(`${count} viewers`, async () => (await caller.call('poll')).viewers === count);
  await waitForViewers(1);

  const api = `http://127.0.0.1:${session.apiPort}/api/v1/clients/`;
  const unnamed = await fetch(api, { method: 'DELETE', headers: { Authorization: `Bearer ${session.apiToken}` } });
  assert.deepEqual([unnamed.status, (await unnamed.json()).code], [200, 2049]); // The real server drops nobody so.

  // Neither the media nor the web server can be reached: the page says so, and never that the stream has ended.
  await page.evaluate(() => {
    window.shown = [];
    new MutationObserver(() => window.shown.push(document.body.dataset.state)).observe(document.body, { attributes: true });
  });
  await page.context().setOffline(true);
  await live.dropPlayers(session);
  await live.waitForViewerText(page, '正在重新连接…');
  await waitForViewers(0);
  await delay(5000);
  assert.equal(await page.locator('#status h1').textContent(), '正在重新连接…');
  assert.ok(!(await page.evaluate(() => window.shown)).includes('ended'));
  await takePagePicture('live-viewer-reconnecting', page);
  await page.context().setOffline(false);
  await live.waitForPlaying(page);

  const stopped = Date.now();
  await caller.call('stop');
  context.diagnostic(`the end was shown after ${await live.waitForEndNotice(page, stopped)} ms`);
  await takePagePicture('live-viewer-ended', page);
});

scenario('viewers learn at once that the media server has died', async (context) => {
  const caller = new Caller(context);
  await caller.goLive({ maxViewers: 2 });
  const session = caller.session();
  const browser = await live.launchViewerBrowser(context);
  const pages = [await openPage(browser, session.url), await openPage(browser, session.url)];
  await Promise.all(pages.map(live.waitForPlaying));

  const died = Date.now();
  live.processesIn(session.folder).forEach(({ id, name }) => name === 'srs.exe' && process.kill(id));
  // The publisher may be the first to notice.
  assert.match((await caller.leave(LIVE)).error, /^(Live component exited \(0\): |Windows 原生直播编码失败：本机 SRS 已断开)/);
  for (const page of pages) context.diagnostic(`the end was shown after ${await live.waitForEndNotice(page, died)} ms`);
});

scenario('a process that unloads the library and ends during a stream does not hang, and takes the servers along', async (context) => {
  const caller = new Caller(context);
  await caller.goLive();
  await caller.call('unload');
  const received = () => fs.statSync(caller.program.path('work/session/received.flv'), { throwIfNoEntry: false })?.size ?? 0;
  const before = received();
  await desktop.until('the publisher to run on', () => received() > before + 100);
  caller.child.stdin.end();
  await desktop.until('the exit', () => caller.child.exitCode !== null);
  assert.equal(caller.child.exitCode, 0);
  await live.assertNothingLeft(caller.session());
});
