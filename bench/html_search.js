// Times the search of an HTML export in headless Chromium, through the
// DevTools protocol: for each query, from the moment it is given to the first
// result on screen and to the list complete (#results[data-state=done]).
// Three ways a person meets it:
//   ready:   the front page is open and its search data read (a second query);
//   typed:   the front page has just opened and a query is given at once;
//   address: index.html?q=WORDS opened from a bookmark (from the navigation on).
// Prints the median and the slowest of the rounds in milliseconds.
//
// usage: node html_search.js EXPORT_FOLDER [ROUNDS]
// (puppeteer-core from NODE_PATH; Chromium at $CHROMIUM or /usr/bin/chromium)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const folder = path.resolve(process.argv[2] || "");
const rounds = +(process.argv[3] || 5);
const QUERIES = [
  ["common word", "図書館"],
  ["no hit", "ひまわり"],
  ["two words", "図書館 かたかな"],
  ["folded (ﾃﾞｨｽﾞﾆｰ-like: ｶﾀｶﾅ)", "カタカナ"],
  ["letter case and width", "ＬＵＮＣＨ"],
];

// Installed in the page before it runs: the times of the first result and of
// the end, counted from `since` (set when the query is given).
function watch() {
  window.__bench = { since: 0, first: null, done: null, count: 0 };
  new MutationObserver(() => {
    const results = document.getElementById("results");
    if (!results) return;
    const b = window.__bench;
    if (b.first === null && results.querySelector("ol.found li")) b.first = performance.now() - b.since;
    if (b.done === null && results.getAttribute("data-state") === "done") {
      b.done = performance.now() - b.since;
      b.count = results.querySelectorAll("ol.found li").length;
      b.heading = (results.querySelector("h2") || {}).textContent;
    }
  }).observe(document, { subtree: true, childList: true, attributes: true });
}

async function give(page, query) {
  await page.evaluate((q) => {
    const b = window.__bench;
    b.first = b.done = null;
    document.getElementById("results").removeAttribute("data-state");
    const input = document.getElementById("q");
    input.value = q;
    b.since = performance.now();
    input.form.requestSubmit();
  }, query);
  return finished(page);
}

async function finished(page) {
  await page.waitForFunction(() => window.__bench && window.__bench.done !== null, { timeout: 120000, polling: 20 });
  return page.evaluate(() => window.__bench);
}

function median(values) {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pelorin-bench-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const index = "file://" + path.join(folder, "index.html");
  const rows = {};
  const note = (way, label, b) => {
    const key = way + "\t" + label;
    (rows[key] = rows[key] || { first: [], done: [], heading: b.heading }).done.push(b.done);
    if (b.first !== null) rows[key].first.push(b.first);
  };
  try {
    for (let round = 0; round < rounds; round++) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(watch);
      // ready: the data read by a first query, then each query timed.
      await page.goto(index, { waitUntil: "load" });
      await give(page, "まだ読まれていない言葉");
      for (const [label, query] of QUERIES) note("ready", label, await give(page, query));
      // typed: a query given as soon as the page is there.
      for (const [label, query] of QUERIES.slice(0, 2)) {
        await page.goto(index, { waitUntil: "load" });
        note("typed", label, await give(page, query));
      }
      // address: from the navigation to the results.
      for (const [label, query] of QUERIES.slice(0, 2)) {
        await page.goto(index + "?q=" + encodeURIComponent(query), { waitUntil: "load" });
        note("address", label, await finished(page));
      }
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const bytes = fs.readdirSync(path.join(folder, "data")).reduce((sum, name) => sum + fs.statSync(path.join(folder, "data", name)).size, 0);
  console.log(`search data: ${(bytes / 1048576).toFixed(1)} MB in ${fs.readdirSync(path.join(folder, "data")).length} files; ${rounds} rounds, medians (slowest) in ms`);
  console.log(["way", "query", "first result", "all results", "what the page says"].join("\t"));
  for (const [key, row] of Object.entries(rows)) {
    const first = row.first.length ? `${median(row.first).toFixed(0)} (${Math.max(...row.first).toFixed(0)})` : "-";
    console.log(`${key}\t${first}\t${median(row.done).toFixed(0)} (${Math.max(...row.done).toFixed(0)})\t${row.heading}`);
  }
}

main().catch((error) => { console.error(error); process.exit(1); });
