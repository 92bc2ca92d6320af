// What a person meets opening the pages of a year of photos in headless
// Chromium, through the DevTools protocol: the bytes fetched and the time to
// the load event on opening a month and the year at their top (a desktop
// window, 1280 x 800), and the memory Chromium's processes hold then.
//
// usage: node html_pictures.js EXPORT_FOLDER
// (puppeteer-core from NODE_PATH; Chromium at $CHROMIUM or /usr/bin/chromium)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const folder = path.resolve(process.argv[2] || "");
const url = (file) => "file://" + path.join(folder, file).split(path.sep).map(encodeURIComponent).join("/");

// The resident memory of every process started with the profile folder, in MB.
function chromiumMegabytes(profile) {
  let kilobytes = 0;
  for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, "latin1");
      if (!command.includes(profile)) continue;
      const rss = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "latin1"));
      if (rss) kilobytes += +rss[1];
    } catch (e) { /* gone meanwhile */ }
  }
  return kilobytes / 1024;
}

async function open(page, file) {
  const client = await page.target().createCDPSession();
  await client.send("Network.enable");
  let bytes = 0;
  let pictures = 0;
  client.on("Network.loadingFinished", (event) => { bytes += event.encodedDataLength; });
  client.on("Network.responseReceived", (event) => { if (event.response.url.includes("/attachments/")) pictures++; });
  const start = Date.now();
  await page.goto(url(file), { waitUntil: "load", timeout: 300000 });
  const loaded = Date.now() - start;
  await new Promise((resolve) => setTimeout(resolve, 1500));  // what arrives after the load event counts too
  await client.detach();
  return { loaded, bytes, pictures };
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pelorin-pictures-"));
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true, userDataDir: profile, args: ["--no-sandbox", "--disable-gpu", "--no-first-run"] });
  try {
    for (const [what, file] of [["month (June)", "2019/2019-06.html"], ["year", "2019/index.html"]]) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1280, height: 800 });
      const seen = await open(page, file);
      console.log(`${what.padEnd(13)} load ${String(seen.loaded).padStart(6)} ms  fetched ${(seen.bytes / 1e6).toFixed(1).padStart(7)} MB` +
                  `  pictures ${String(seen.pictures).padStart(3)}  Chromium ${chromiumMegabytes(profile).toFixed(0).padStart(5)} MB`);
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
