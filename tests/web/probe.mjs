import {servePage, launchBrowser} from './page.mjs';
const served = await servePage();
const browser = await launchBrowser();
for (let i = 0; i < 6; ++i) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(served.url);
  await page.waitForFunction(() => performance.getEntriesByName('drawn').length > 0);
  console.log(await page.evaluate(() => {
    const m = {};
    for (const n of ['prerun', 'runtime', 'maindone', 'drawn']) m[n] = Math.round(performance.getEntriesByName(n)[0]?.startTime);
    for (const e of performance.getEntriesByType('resource')) m[e.name.split('/').pop()] = Math.round(e.responseEnd);
    const nav = performance.getEntriesByType('navigation')[0]; m.html = Math.round(nav.responseEnd); m.dcl = Math.round(nav.domContentLoadedEventEnd);
    return JSON.stringify(m);
  }));
  await context.close();
}
await browser.close(); served.server.close();
