// Reads an HTML export of the export test diary as a person would, in
// headless Chromium through the DevTools protocol: the search (a table of
// queries: width, kana and case folded, every word, attachments, no
// pictograph as text, newest first, in pages, in the page without a reload),
// the same day of other years in the page's own HTML, today's date in past
// years (a few, the rest behind a button), a word committed through an input
// method, every text 4.5:1 in the light and the dark palette, a month printed
// on A4 with every day, navigation labels that never break on a 390 px phone,
// attachments as the pages offer them, and every link of every page leading to
// a file of the export.
//
// usage: node check_html_book.js EXPORT_FOLDER
// (puppeteer-core from NODE_PATH; Chromium at $CHROMIUM or /usr/bin/chromium; pdftotext)
"use strict";
const childProcess = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const folder = path.resolve(process.argv[2]);
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const flags = ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"];
let passed = 0;
const failures = [];
function check(condition, message) {
  if (condition) passed++; else failures.push(message);
}
const url = (file) => "file://" + path.join(folder, file).split(path.sep).map(encodeURIComponent).join("/");

// Queries and the days they must find, newest first.
const SEARCHES = [
  ["ディズニー", ["2021-07-01"], "half-width katakana with sound marks"],
  ["abc", ["2021-07-01"], "full-width letters, another case"],
  ["ＡＢＣ", ["2021-07-01"], "full-width query"],
  ["サクラ", ["2021-07-02"], "katakana finds hiragana"],
  ["ディズニー\u3000ａｂｃ", ["2021-07-01"], "two words, an ideographic space"],
  ["ディズニー さくら", [], "two words on different days"],
  ["富士山の頂上", ["2021-07-04"], "a picture's note"],
  ["PAGE.HTML", ["2021-07-04"], "an attachment's name"],
  ["絵文字", [], "the pictograph placeholder is no text"],
  ["れ散", [], "a pictograph parts the words beside it"],
  ["初売り", ["2024-01-02", "2023-01-02", "2022-01-02"], "newest first"],
  ["ひまわり畑", ["2024-01-02"], "a body"],
];

function htmlFiles(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) return entry.name === "attachments" ? [] : htmlFiles(full);
    return entry.name.endsWith(".html") ? [full] : [];
  });
}

// Every href and src of every page: a file of the export, and an id there for a fragment.
function checkLinks() {
  const ids = new Map();
  const idsOf = (file) => {
    if (!ids.has(file)) ids.set(file, new Set([...fs.readFileSync(file, "utf8").matchAll(/ id="([^"]+)"/g)].map((m) => m[1])));
    return ids.get(file);
  };
  let links = 0;
  for (const file of htmlFiles(folder)) {
    const html = fs.readFileSync(file, "utf8");
    for (const [, , value] of html.matchAll(/ (href|src)="([^"]*)"/g)) {
      links++;
      const [target, fragment] = value.replace(/&amp;/g, "&").split("#");
      const resolved = target ? path.resolve(path.dirname(file), decodeURIComponent(target.split("?")[0])) : file;
      if (!resolved.startsWith(folder + path.sep) || !fs.existsSync(resolved)) {
        check(false, `${path.relative(folder, file)}: ${value} leads nowhere`);
        continue;
      }
      if (fragment) check(idsOf(resolved).has(fragment), `${path.relative(folder, file)}: no #${fragment} in ${target}`);
    }
  }
  check(links > 1000, `only ${links} links were found`);
}

function checkOtherYears() {
  const page = (day) => fs.readFileSync(path.join(folder, day.slice(0, 4), day + ".html"), "utf8");
  const block = (day) => (page(day).match(/<section class="years"[\s\S]*?<\/section>/) || [""])[0];
  const expected = {
    "2022-01-02": [["2023-01-02", "1年後"], ["2024-01-02", "2年後"]],
    "2023-01-02": [["2022-01-02", "1年前"], ["2024-01-02", "1年後"]],
    "2024-01-02": [["2022-01-02", "2年前"], ["2023-01-02", "1年前"]],
  };
  for (const [day, others] of Object.entries(expected)) {
    const html = block(day);
    for (const [other, when] of others) {
      const item = (html.match(new RegExp(`<li><a href="../${other.slice(0, 4)}/${other}.html">[\\s\\S]*?</li>`)) || [""])[0];
      check(item.includes(`>${when}<`) && item.includes("正月二日 " + other.slice(0, 4)) && item.includes("初売りに行った"),
            `${day}: the same day of ${other} is not in the page with "${when}", its title and excerpt: ${item}`);
    }
  }
  check(block("2023-05-05").includes("ほかの年のこの日の日記はありません"), "2023-05-05: no word that no other year has it");
}

// Each mark's page lists the days that carry it, and only those, newest first;
// the front page leads to the marks.
function checkMarkPages() {
  const carried = new Map();  // mark: the days whose page shows it, in date order
  for (const file of htmlFiles(folder).filter((f) => /\d{4}-\d\d-\d\d\.html$/.test(f)).sort()) {
    const day = path.basename(file, ".html");
    const header = fs.readFileSync(file, "utf8").split("<div class=\"body\">")[0];
    for (const m of header.matchAll(/<a href="\.\.\/marks\/(\d+)\.html">/g)) {
      if (!carried.has(m[1])) carried.set(m[1], []);
      carried.get(m[1]).push(day);
    }
  }
  check(carried.size > 0, "no day page links a mark's page");
  for (const [mark, days] of carried) {
    const page = path.join(folder, "marks", mark + ".html");
    const listed = fs.existsSync(page) ? [...fs.readFileSync(page, "utf8").matchAll(/href="\.\.\/\d{4}\/(\d{4}-\d\d-\d\d)\.html"/g)].map((m) => m[1]) : [];
    check(JSON.stringify(listed) === JSON.stringify([...days].reverse()), `mark ${mark}: its page lists ${listed}, not ${[...days].reverse()}`);
  }
  check(fs.readFileSync(path.join(folder, "index.html"), "utf8").includes("href=\"marks/index.html\""), "the front page does not lead to the marks");
}

function checkAttachments() {
  const html = fs.readFileSync(path.join(folder, "2021", "2021-07-04.html"), "utf8");
  const files = fs.readdirSync(path.join(folder, "attachments", "2021-07-04")).sort();
  check(JSON.stringify(files) === JSON.stringify(["clip.mp4", "data.bin", "drawing.SVG.zip", "fuji.png", "page.html.zip", "voice.mp3"]),
        `2021-07-04: attachments written as ${files}`);
  const zip = fs.readFileSync(path.join(folder, "attachments", "2021-07-04", "page.html.zip"));
  check(zip.readUInt32LE(0) === 0x04034b50 && zip.includes(Buffer.from("page.html")) && zip.includes(Buffer.from("document.title='ran'")),
        "page.html.zip does not hold the page");
  check(/<a class="name" href="..\/attachments\/2021-07-04\/page.html.zip" download>/.test(html), "the page is not offered as a download");
  check(/<video controls[^>]* src="..\/attachments\/2021-07-04\/clip.mp4">/.test(html), "no video player");
  check(/<audio controls[^>]* src="..\/attachments\/2021-07-04\/voice.mp3">/.test(html), "no audio player");
  check(/data.bin<\/a> <span class="size">1.5 KB<\/span>/.test(html), "data.bin's size is not 1.5 KB");
  check(/<figure class="photo"><a class="picture" href="..\/attachments\/2021-07-04\/fuji.png"><img/.test(html), "fuji.png is not a linked picture");
}

async function resultDays(page) {
  await page.waitForSelector("#results[data-state=done]", { timeout: 60000 });
  return page.$$eval("#results ol.found li > a", (links) => links.map((a) => a.getAttribute("href").slice(5, 15)));
}

async function checkSearch(browser) {
  const page = await browser.newPage();
  for (const [query, days, what] of SEARCHES) {
    await page.goto(url("index.html") + "?q=" + encodeURIComponent(query));
    const found = await resultDays(page);
    check(JSON.stringify(found) === JSON.stringify(days), `search ${query} (${what}): found ${found}, not ${days}`);
  }
  // A search's address leads to the light search page, which holds no list of days.
  check(page.url().startsWith(url("search.html") + "?q="), `index.html?q= ended at ${page.url()}`);
  check((await page.$$("ol.days li")).length === 0, "the search page lists the diary's days");
  // A query in the page: no reload, the address kept, the results in pages of 50, newest first.
  await page.goto(url("index.html"));
  await page.evaluate(() => { window.stillHere = true; });
  await page.type("#q", "雨の日記");
  await page.keyboard.press("Enter");
  const first = await resultDays(page);
  check(await page.evaluate(() => window.stillHere === true), "the search reloaded the page");
  check(page.url().endsWith("?q=" + encodeURIComponent("雨の日記")), `the address is ${page.url()}`);
  check(first.length === 50 && first[0] === "2020-07-25" && first[49] === "2020-06-06", `first page: ${first[0]}..${first[49]} (${first.length})`);
  check((await page.$eval("#results h2", (h) => h.textContent)).includes("55日"), "the count of days is not shown");
  await page.click("nav.pages button:last-child");
  const second = await resultDays(page);
  check(JSON.stringify(second) === JSON.stringify(["2020-06-05", "2020-06-04", "2020-06-03", "2020-06-02", "2020-06-01"]),
        `second page: ${second}`);
  await page.close();
}

async function checkToday(browser) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    const Real = Date;
    // 2 January 2025, 09:00 local time, whenever the test runs.
    const now = new Real(2025, 0, 2, 9).getTime();
    globalThis.Date = class extends Real { constructor(...a) { if (a.length) super(...a); else super(now); } static now() { return now; } };
  });
  await page.goto(url("index.html"));
  const items = await page.$$eval("#today:not([hidden]) li a", (links) => links.map((a) => a.textContent));
  check(items.length === 3 && items[0].startsWith("1年前") && items[0].includes("2024年1月2日") && items[2].startsWith("3年前"),
        `today's diary: ${JSON.stringify(items)}`);
  check(!(await page.$("#today button.more")), "three past years are shown without a button");
  await page.close();
}

// A picture far down a year's page is not fetched when the page opens, only
// as it comes near the screen, in the room kept for it: nothing below it moves.
async function checkLazyPictures(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  const fetched = new Map();
  page.on("requestfinished", async (request) => {
    const response = request.response();
    if (!request.url().includes("/attachments/")) return;
    fetched.set(request.url().split("/").pop(), response ? (await response.buffer().catch(() => Buffer.alloc(0))).length : 0);
  });
  await page.goto(url("2020/index.html"), { waitUntil: "load" });
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(!fetched.has("yuudachi.png"), `opening the year fetched the picture 55 days down (${[...fetched.keys()]})`);
  const before = await page.$eval("img[src$='yuudachi.png']", (img) => {
    const box = img.getBoundingClientRect();
    return [img.getAttribute("width"), img.getAttribute("height"), img.getAttribute("loading"), Math.round(box.height)];
  });
  check(JSON.stringify(before.slice(0, 3)) === JSON.stringify(["400", "300", "lazy"]) && before[3] === 300,
        `the picture waits in no room of its size: ${JSON.stringify(before)}`);
  await page.$eval("img[src$='yuudachi.png']", (img) => img.scrollIntoView());
  await page.waitForFunction(() => document.querySelector("img[src$='yuudachi.png']").naturalWidth > 0, { timeout: 60000 });
  const after = await page.$eval("img[src$='yuudachi.png']", (img) => Math.round(img.getBoundingClientRect().height));
  check(after === before[3], `the picture's room changed from ${before[3]} to ${after} px as it loaded`);
  await page.close();
}

// A year's page opens with its calendar: the days with an entry linked to
// them, and only those, each under its weekday.
async function checkYearCalendar(browser) {
  const page = await browser.newPage();
  for (const year of ["2024", "2020"]) {
    await page.goto(url(`${year}/index.html`));
    const seen = await page.evaluate(() => ({
      linked: Array.from(document.querySelectorAll("div.calendar td a")).map((a) => a.getAttribute("href").slice(2)),
      days: Array.from(document.querySelectorAll("article.day")).map((a) => a.id.slice(1)),
      months: document.querySelectorAll("div.calendar table").length,
      // Where each linked day stands in its week, 0 for Sunday.
      columns: Array.from(document.querySelectorAll("div.calendar td a")).map((a) => a.parentElement.cellIndex),
    }));
    check(seen.months === 12, `${year}: ${seen.months} months in the calendar`);
    check(JSON.stringify(seen.linked) === JSON.stringify(seen.days) && seen.days.length > 0,
          `${year}: the calendar links ${seen.linked.length} days, the page holds ${seen.days.length}`);
    const wrong = seen.linked.filter((day, i) => new Date(day + "T12:00:00").getDay() !== seen.columns[i]);
    check(wrong.length === 0, `${year}: days under another weekday: ${wrong.slice(0, 3)}`);
  }
  await page.close();
}

// A day's pictures open large in the page: the arrows go from one to the
// next, Escape closes it and gives the focus back; the address stays.
async function checkViewer(browser) {
  const page = await browser.newPage();
  const address = url("2024/2024-01-02.html");
  await page.goto(address);
  const names = await page.$$eval("figure.photo a.picture", (links) => links.map((a) => a.getAttribute("href").split("/").pop()));
  check(names.length === 2, `the day shows ${names.length} pictures, not 2`);
  await page.click("figure.photo a.picture");
  const shown = () => page.$eval("div.viewer", (v) => (v.hidden ? "closed" : v.querySelector("img").getAttribute("src").split("/").pop()));
  check((await shown()) === names[0], `a click on the first picture shows ${await shown()}`);
  check(page.url() === address, `opening a picture went to ${page.url()}`);
  await page.keyboard.press("ArrowRight");
  check((await shown()) === names[1], `ArrowRight shows ${await shown()}`);
  await page.keyboard.press("ArrowRight");
  check((await shown()) === names[0], `ArrowRight after the last shows ${await shown()}`);
  check((await page.$eval("div.viewer p.caption", (p) => p.textContent)).startsWith("1 / 2"), "the caption does not count the pictures");
  await page.keyboard.press("Escape");
  check((await shown()) === "closed", "Escape did not close the picture");
  const focused = await page.evaluate(() => document.activeElement.matches("figure.photo a.picture"));
  check(focused, "the focus did not come back to the picture's link");
  await page.close();
}

// A long diary's day of many past years, on a phone: a few of them, 「ほか N 日」
// for the rest, and the way to the years on the first screen.
async function checkTodayOfALongDiary(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await page.evaluateOnNewDocument(() => {
    const Real = Date;
    const now = new Real(2025, 0, 3, 9).getTime();  // 3 January 2025: thirteen past years have the day
    globalThis.Date = class extends Real { constructor(...a) { if (a.length) super(...a); else super(now); } static now() { return now; } };
  });
  await page.goto(url("index.html"));
  const shown = await page.$$eval("#today li:not([hidden]) a", (links) => links.map((a) => a.textContent));
  check(shown.length === 3 && shown[0].startsWith("1年前") && shown[2].startsWith("3年前"),
        `today's diary of a long diary shows ${JSON.stringify(shown)}`);
  const more = await page.$eval("#today button.more", (b) => b.textContent).catch(() => "");
  check(more === "ほか10日", `the rest of today's diary is behind "${more}"`);
  const yearsTop = await page.$eval("nav.years", (nav) => nav.getBoundingClientRect().top);
  check(yearsTop < 844, `the years begin at ${yearsTop} px, below a phone's first screen`);
  await page.click("#today button.more");
  const all = await page.$$eval("#today li:not([hidden]) a", (links) => links.length);
  check(all === 13, `after 「ほか10日」 ${all} days are shown, not 13`);
  await page.close();
}

// A word committed through an input method (no Enter) is searched, as typed
// letters are; a screen reader hears one short line of the count.
async function checkInputMethod(browser) {
  const page = await browser.newPage();
  await page.goto(url("index.html"));
  await page.focus("#q");
  const client = await page.target().createCDPSession();
  await client.send("Input.imeSetComposition", { text: "あめ", selectionStart: 2, selectionEnd: 2 });
  await client.send("Input.imeSetComposition", { text: "雨の日記", selectionStart: 4, selectionEnd: 4 });
  await client.send("Input.insertText", { text: "雨の日記" });
  const found = await resultDays(page).catch(() => []);
  check(found.length === 50 && found[0] === "2020-07-25", `a committed word found ${found.length} days`);
  const status = await page.$eval("#status", (p) => [p.getAttribute("role"), p.textContent]);
  check(status[0] === "status" && status[1] === "55日見つかりました", `the status line is ${JSON.stringify(status)}`);
  const live = await page.$$eval("[aria-live]", (all) => all.map((e) => e.id || e.tagName));
  check(live.length === 0, `the whole list is a live region: ${live}`);
  await page.close();
}

// Every text stands out 4.5:1 from what it stands on, in the light palette and
// in the dark one the system asks for: the page's own texts, and each of the
// 255 decorations of diary text (a span of each class, on the page).
async function checkContrast(browser) {
  const page = await browser.newPage();
  for (const scheme of ["light", "dark"]) {
    await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
    for (const address of ["index.html", "2021/2021-07-04.html", "2020/2020-06.html", "2024/2024-01-02.html"]) {
      await page.goto(url(address));
      const low = await page.evaluate(() => {
        const body = document.querySelector("main");
        const box = body.appendChild(document.createElement("div"));
        box.className = "body";
        for (let a = 1; a < 256; a++) {
          const span = box.appendChild(document.createElement("span"));
          span.className = "a" + a;
          span.textContent = "あ";
        }
        const rgb = (text) => (text.match(/[\d.]+/g) || []).map(Number);
        const luminance = ([r, g, b]) => [r, g, b].map((c) => c / 255)
          .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
          .reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
        const background = (element) => {
          for (let e = element; e; e = e.parentElement) {
            const colour = rgb(getComputedStyle(e).backgroundColor);
            if (colour.length === 3 || colour[3] > 0) return colour.slice(0, 3);
          }
          return rgb(getComputedStyle(document.body).backgroundColor);
        };
        const out = [];
        document.querySelectorAll("body *").forEach((e) => {
          const own = Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim());
          if (!own || !e.getClientRects().length || e.matches(":disabled, p.status")) return;
          const a = luminance(rgb(getComputedStyle(e).color)), b = luminance(background(e));
          const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
          if (ratio < 4.5) out.push(`${e.tagName.toLowerCase()}.${e.className} ${ratio.toFixed(2)}`);
        });
        return out;
      });
      check(low.length === 0, `${address} (${scheme}): text under 4.5:1 ${JSON.stringify(low.slice(0, 5))} (${low.length})`);
    }
    const paper = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    check((scheme === "dark") === (paper.match(/\d+/g).slice(0, 3).reduce((s, c) => s + +c, 0) < 200),
          `the ${scheme} palette's paper is ${paper}`);
  }
  await page.close();
}

// On a phone, no label of a navigation (or of the results' pages) is broken over two lines, and nothing is wider than the screen.
async function checkPhone(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  const pages = ["2024/2024-01-02.html", "2021/2021-07-04.html", "2020/2020-07.html", "2020/index.html", "index.html",
                 "index.html?q=" + encodeURIComponent("雨の日記")];
  for (const address of pages) {
    await page.goto(address.startsWith("index.html?") ? url("index.html") + address.slice(10) : url(address));
    if (address.includes("?q=")) await page.waitForSelector("#results[data-state=done]");
    const broken = await page.evaluate(() => {
      const labels = document.querySelectorAll("nav a, nav span, nav button, ol.days a, summary h2");
      const out = [];
      labels.forEach((label) => {
        const rects = label.getClientRects();
        if (!rects.length) return;  // not shown
        const lineHeight = parseFloat(getComputedStyle(label).lineHeight) || 24;
        const lines = new Set(Array.from(rects).map((r) => Math.round(r.top)));
        if (lines.size > 1 || rects[0].height > lineHeight * 1.6 + 24) out.push(label.textContent);
      });
      if (document.documentElement.scrollWidth > window.innerWidth) out.push("the page is wider than the screen");
      return out;
    });
    check(broken.length === 0, `${address} at 390 px: broken labels ${JSON.stringify(broken)}`);
    const small = await page.evaluate(() => Array.from(document.querySelectorAll("nav.pager a, ol.days a"))
      .filter((a) => a.getBoundingClientRect().height && a.getBoundingClientRect().height < 40).map((a) => a.textContent));
    check(small.length === 0, `${address} at 390 px: links too small to touch ${JSON.stringify(small.slice(0, 3))}`);
  }
  await page.close();
}

// How full each page of a PDF is: from the top of its text area to the lowest
// line of text, the page number below the text area left out.
function pageFills(pdf) {
  const xml = childProcess.execFileSync("pdftotext", ["-bbox", pdf, "-"]).toString();
  const mm = 72 / 25.4;
  const fills = [];
  for (const page of xml.split("<page ").slice(1)) {
    const height = +/height="([\d.]+)"/.exec(page)[1];
    const top = 18 * mm, bottom = height - 20 * mm;
    const lows = [...page.matchAll(/yMax="([\d.]+)"/g)].map((m) => +m[1]).filter((y) => y <= bottom + 1);
    fills.push(lows.length ? (Math.max(...lows) - top) / (bottom - top) : 0);
  }
  return fills;
}

// A month printed to PDF: A4 pages, and every day of the month on them.
function checkPrint() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "pelorin-print-"));
  try {
    const pdf = path.join(work, "month.pdf");
    childProcess.execFileSync(chromium, ["--headless", ...flags, "--user-data-dir=" + path.join(work, "profile"),
      "--no-pdf-header-footer", "--virtual-time-budget=5000", "--print-to-pdf=" + pdf, url("2020/2020-06.html")],
      { stdio: "ignore", timeout: 120000 });
    const bytes = fs.readFileSync(pdf).toString("latin1");
    const boxes = [...bytes.matchAll(/\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/g)].map((m) => [+m[1], +m[2]]);
    const pages = [...bytes.matchAll(/\/Type \/Page\b/g)].length;
    check(pages >= 2 && boxes.length >= pages && boxes.every(([w, h]) => Math.abs(w - 595.3) < 2 && Math.abs(h - 841.9) < 2),
          `the month's PDF: ${pages} pages, boxes ${JSON.stringify(boxes.slice(0, 3))}`);
    const text = childProcess.execFileSync("pdftotext", ["-layout", pdf, "-"]).toString();
    const missing = [];
    for (let day = 1; day <= 30; day++) if (!text.includes(`2020年6月${day}日`)) missing.push(day);
    check(missing.length === 0, `the month's PDF lacks the days ${missing}`);
    check(!text.includes("ほかの年のこの日") && !text.includes("検索"), "the PDF holds the navigation");
    // A month of long entries: they flow on from page to page, so no page is left
    // half empty, while a short entry is kept on one page.
    const june = path.join(work, "june.pdf");
    childProcess.execFileSync(chromium, ["--headless", ...flags, "--user-data-dir=" + path.join(work, "profile"),
      "--no-pdf-header-footer", "--virtual-time-budget=5000", "--print-to-pdf=" + june, url("2018/2018-06.html")],
      { stdio: "ignore", timeout: 120000 });
    const fills = pageFills(june);
    const low = fills.slice(0, -1).map((fill, page) => [page + 1, fill]).filter(([, fill]) => fill < 0.6);
    const average = fills.reduce((sum, fill) => sum + fill, 0) / fills.length;
    check(low.length === 0 && average > 0.85,
          `June printed: ${fills.length} pages, ${average.toFixed(2)} filled on average, pages under 60 %: ${JSON.stringify(low)}`);
    const pageTexts = childProcess.execFileSync("pdftotext", ["-layout", june, "-"]).toString().split("\f");
    for (const number of [3, 6, 9, 12, 15]) {
      // The last page that names it: the contents on the first page name every title.
      const on = (words) => pageTexts.findLastIndex((text) => text.replace(/\s/g, "").includes(words));
      const start = on(`短い日${number}`), end = on(`短い日の終わり${number}`);
      check(start >= 0 && start === end, `the short entry ${number} is split over pages ${start + 1} and ${end + 1}`);
    }
    // Printing fetches the pictures that wait for the screen: July's last day holds one, far down.
    const july = path.join(work, "july.pdf");
    childProcess.execFileSync(chromium, ["--headless", ...flags, "--user-data-dir=" + path.join(work, "profile"),
      "--no-pdf-header-footer", "--virtual-time-budget=5000", "--print-to-pdf=" + july, url("2020/2020-07.html")],
      { stdio: "ignore", timeout: 120000 });
    const images = childProcess.execFileSync("pdfimages", ["-list", july]).toString().split("\n").slice(2).filter(Boolean);
    check(images.some((line) => /\s400\s+300\s/.test(line)), `the printed July holds no picture of 400 x 300: ${images}`);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  checkLinks();
  checkOtherYears();
  checkAttachments();
  checkMarkPages();
  checkPrint();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pelorin-book-"));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args: flags });
  try {
    await checkSearch(browser);
    await checkToday(browser);
    await checkTodayOfALongDiary(browser);
    await checkLazyPictures(browser);
    await checkViewer(browser);
    await checkYearCalendar(browser);
    await checkInputMethod(browser);
    await checkContrast(browser);
    await checkPhone(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const failure of failures) console.log("FAIL " + failure);
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
