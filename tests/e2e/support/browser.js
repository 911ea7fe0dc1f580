// Headless Chromium, for the web pages that the program serves.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { PICTURES } from './desktop.js';

// The browser talks to 127.0.0.1 only, so none of its own services may run.
const OFFLINE_FLAGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1',
];

function findChromium() {
  const file = process.env.PATH.split(path.delimiter).map((folder) => path.join(folder, 'chromium')).find(fs.existsSync);
  if (!file) throw new Error('chromium is not on the PATH');
  return file;
}

/** A browser that is closed when the test of this context ends. */
export async function launchBrowser(context, flags = []) {
  const browser = await chromium.launch({ executablePath: findChromium(), args: [...OFFLINE_FLAGS, ...flags] });
  context.after(() => browser.close());
  return browser;
}

/**
 * A page with storage of its own, like another person's; `options` are those of Playwright's newPage. `page.errors`
 * collects its console errors and uncaught exceptions.
 */
export async function openPage(browser, url, options = {}) {
  const page = await browser.newPage({ viewport: { width: 1440, height: 900 }, locale: 'zh-CN', ...options });
  page.errors = [];
  page.on('console', (message) => message.type() === 'error' && page.errors.push(`${message.text()} ${message.location().url}`));
  page.on('pageerror', (error) => page.errors.push(String(error)));
  await page.goto(url);
  return page;
}

/** Saves a page, or one of its elements, as build/pictures/NAME.png, and gives the path. */
export async function takePagePicture(name, target) {
  const file = path.join(PICTURES, `${name}.png`);
  await target.screenshot({ path: file, animations: 'disabled' });
  return file;
}
