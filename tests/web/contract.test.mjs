// The platform contract's suite, compiled for the page (tests/conformance), run on a page
// in Chromium: its report comes through the console, its exit status through the page.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {existsSync} from 'node:fs';
import {join} from 'node:path';
import {serveFolder, launchBrowser} from './page.mjs';

const contractFolder = process.env.CORVALINA_WEB_CONTRACT;
const built = contractFolder && existsSync(join(contractFolder, 'browser_contract_tests.wasm'));

test('the platform contract holds on a page in Chromium', {skip: !built && 'CORVALINA_WEB_CONTRACT names no built suite (build-web/contract)'}, async () => {
  const served = await serveFolder(contractFolder, 'contract');
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage({viewport: {width: 1200, height: 800}});
    const report = [];
    page.on('console', (message) => report.push(message.text()));
    page.on('pageerror', (error) => report.push(`page error: ${error.message}`));
    await page.goto(`${served.url}contract.html`);
    // The status is 0 on success, so it is wrapped to be waited for.
    const exit = await page.waitForFunction(() => window.contractExit !== undefined && {status: window.contractExit},
                                            null, {timeout: 120000, polling: 100})
      .then((handle) => handle.jsonValue()).then((ended) => ended.status).catch(() => 'no exit within two minutes');
    const text = report.join('\n');
    assert.equal(exit, 0, text);
    assert.match(text, /\[  PASSED  \] \d+ tests?\./, text);
    assert.doesNotMatch(text, /\[  FAILED  \]/, text);
  } finally {
    await browser.close();
    served.server.close();
  }
});
