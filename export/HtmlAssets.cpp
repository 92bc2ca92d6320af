#include "export/HtmlAssets.h"

namespace {

const char kStyleSheet[] = R"CSS(/* The diary on screen. */
:root { --ink: #2b2b2b; --paper: #fffdf7; --line: #e4dccb; --accent: #b5542d; --soft: #f4eee0; }
* { box-sizing: border-box; }
body { margin: 0; background: var(--paper); color: var(--ink);
       font-family: "Noto Sans CJK JP", "Hiragino Kaku Gothic ProN", "Yu Gothic", "Meiryo", sans-serif;
       line-height: 1.7; }
a { color: var(--accent); }
header.site, main, nav.days, section.past { max-width: 60rem; margin: 0 auto; padding: 0 1rem; }
header.site h1 { font-size: 1.6rem; margin: 1.2rem 0 .2rem; }
header.site p { margin: 0 0 1rem; color: #6b6255; }
nav.days { display: flex; justify-content: space-between; gap: 1rem; padding-top: .8rem; padding-bottom: .8rem; }
nav.days .index { margin: 0 auto; }
nav.years { display: flex; flex-wrap: wrap; gap: .3rem .8rem; margin: .5rem 0 1rem; }
form.search { display: flex; gap: .5rem; margin: 1rem 0; }
form.search input { flex: 1; font: inherit; padding: .35rem .6rem; border: 1px solid var(--line); border-radius: .4rem; }
form.search button { font: inherit; padding: .35rem 1rem; border: 1px solid var(--accent); border-radius: .4rem;
                     background: var(--accent); color: white; }
#results ol { padding-left: 1.4rem; }
#results li { margin: .4rem 0; }
#results .snippet { margin: .1rem 0 0; color: #5e5547; font-size: .92rem; }
mark { background: #ffe08a; }
section.year { margin: 1.5rem 0; }
section.year h2 { border-bottom: 2px solid var(--line); font-size: 1.3rem; }
.count { font-size: .85rem; font-weight: normal; color: #6b6255; }
.months { display: grid; grid-template-columns: repeat(auto-fill, minmax(14rem, 1fr)); gap: 1rem; }
table.month { border-collapse: collapse; width: 100%; font-size: .85rem; background: white; border: 1px solid var(--line); }
table.month caption { text-align: left; font-weight: bold; padding: .2rem 0; }
table.month.empty { opacity: .45; }
table.month th, table.month td { text-align: center; padding: .15rem 0; width: 14.28%; }
table.month th:first-child, table.month td:first-child { color: #c0392b; }
table.month th:last-child, table.month td:last-child { color: #2962a8; }
table.month td.entry { background: var(--soft); font-weight: bold; }
table.month td.entry a { display: block; text-decoration: none; color: var(--accent); }
article.day { max-width: 60rem; margin: 0 auto; padding: 0 1rem 1rem; }
article.day h1 { font-size: 1.2rem; color: #6b6255; margin: .5rem 0 0; font-weight: normal; }
article.day h2.title { font-size: 1.6rem; margin: .2rem 0 .6rem; }
ul.marks { list-style: none; display: flex; flex-wrap: wrap; gap: .4rem; padding: 0; margin: 0 0 1rem; }
ul.marks li { border: 1px solid var(--accent); color: var(--accent); border-radius: 1rem; padding: 0 .6rem;
              font-size: .85rem; }
div.body { white-space: pre-wrap; overflow-wrap: anywhere; background: white; border: 1px solid var(--line);
           border-radius: .5rem; padding: 1rem 1.2rem; font-size: 1.05rem; }
.pictograph { display: inline-block; font-size: .75em; line-height: 1.4; padding: 0 .35em; margin: 0 .1em;
              border: 1px solid #e0b040; border-radius: .7em; background: #ffefb8; color: #7a4b00;
              white-space: nowrap; vertical-align: .1em; }
section.attachments h3, section.past h2 { font-size: 1.05rem; margin: 1.2rem 0 .4rem; }
figure.photo { margin: .8rem 0; }
figure.photo img { max-width: 100%; height: auto; border: 1px solid var(--line); image-rendering: auto;
                   min-width: 8rem; }
figure.photo figcaption { font-size: .85rem; color: #6b6255; }
figure.photo.broken img { display: none; }
figure.photo.broken figcaption::before { content: "画像を表示できません: "; color: #c0392b; }
ul.files { padding-left: 1.2rem; }
section.past ul { padding-left: 1.2rem; }
/* The attributes of the text: 0 is plain text, every other value a decoration of its own. */
.a0 { }
)CSS";

const char kPrintStyleSheet[] = R"CSS(/* The diary on paper: one day a page, pictures never split. */
@page { margin: 15mm; }
body { background: white; font-size: 11pt; }
nav, form.search, #results, section.past, nav.years { display: none !important; }
article.day { break-after: page; page-break-after: always; max-width: none; padding: 0; }
div.body { border: none; padding: 0; }
figure.photo, figure.photo img, table.month { break-inside: avoid; page-break-inside: avoid; }
figure.photo img { max-height: 180mm; min-width: 0; }
section.year { break-before: page; page-break-before: always; }
section.year:first-of-type { break-before: auto; page-break-before: auto; }
a { color: inherit; text-decoration: none; }
)CSS";

const char kScript[] = R"JS(// Search on the front page, the past of a day and picture sizes on day pages.
// A classic script: the pages work from file:// without a server.
"use strict";
var PELORIN_SEARCH_ROWS = [];
function pelorinSearchData(rows) { PELORIN_SEARCH_ROWS = PELORIN_SEARCH_ROWS.concat(rows); }

(function () {
  var WEEKDAYS = ["日", "月", "火", "水", "木", "金", "土"];

  function japaneseDate(key) {
    var y = +key.slice(0, 4), m = +key.slice(5, 7), d = +key.slice(8, 10);
    var date = new Date(y, m - 1, d);
    date.setFullYear(y);
    return y + "年" + m + "月" + d + "日（" + WEEKDAYS[date.getDay()] + "）";
  }

  function element(name, className, text) {
    var e = document.createElement(name);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function showPast(root) {
    var list = document.getElementById("past");
    if (!list || typeof PELORIN_DAYS === "undefined") return;
    var day = document.body.getAttribute("data-day");
    var monthDay = day.slice(4);
    var past = PELORIN_DAYS.filter(function (other) { return other.slice(4) === monthDay && other !== day; });
    past.sort().reverse();
    past.forEach(function (other) {
      var item = element("li");
      var link = element("a", "", japaneseDate(other));
      link.href = root + other.slice(0, 4) + "/" + other + ".html";
      item.appendChild(link);
      list.appendChild(item);
    });
    var none = document.getElementById("past-none");
    if (none) none.hidden = past.length > 0;
  }

  function showPictureSizes() {
    var figures = document.querySelectorAll("figure.photo");
    Array.prototype.forEach.call(figures, function (figure) {
      var img = figure.querySelector("img");
      var size = figure.querySelector(".size");
      function loaded() {
        if (!img.naturalWidth) return broken();
        figure.setAttribute("data-size", img.naturalWidth + "x" + img.naturalHeight);
        if (size) size.textContent = img.naturalWidth + "×" + img.naturalHeight;
      }
      function broken() { figure.classList.add("broken"); figure.setAttribute("data-size", "0x0"); }
      if (img.complete) loaded(); else { img.addEventListener("load", loaded); img.addEventListener("error", broken); }
    });
  }

  function snippet(text, at, length) {
    var start = Math.max(0, at - 30), end = Math.min(text.length, at + length + 60);
    var p = element("p", "snippet");
    p.appendChild(document.createTextNode((start > 0 ? "…" : "") + text.slice(start, at).replace(/\n/g, " ")));
    p.appendChild(element("mark", "", text.slice(at, at + length)));
    p.appendChild(document.createTextNode(text.slice(at + length, end).replace(/\n/g, " ") + (end < text.length ? "…" : "")));
    return p;
  }

  function showResults(query) {
    var results = document.getElementById("results");
    var needle = query.toLowerCase();
    var found = PELORIN_SEARCH_ROWS.filter(function (row) {
      return row[1].toLowerCase().indexOf(needle) >= 0 || row[2].toLowerCase().indexOf(needle) >= 0;
    });
    results.textContent = "";
    results.appendChild(element("h2", "", "「" + query + "」を含む日: " + found.length + "日"));
    var list = element("ol");
    found.forEach(function (row) {
      var item = element("li");
      var link = element("a", "", japaneseDate(row[0]) + " " + row[1]);
      link.href = row[0].slice(0, 4) + "/" + row[0] + ".html";
      item.appendChild(link);
      var at = row[2].toLowerCase().indexOf(needle);
      if (at >= 0) item.appendChild(snippet(row[2], at, needle.length));
      list.appendChild(item);
    });
    results.appendChild(list);
    results.hidden = false;
    results.setAttribute("data-state", "done");
  }

  function search() {
    var query = new URLSearchParams(window.location.search).get("q");
    if (!query || typeof PELORIN_YEARS === "undefined") return;
    document.getElementById("q").value = query;
    var results = document.getElementById("results");
    results.hidden = false;
    results.textContent = "検索しています…";
    var waiting = PELORIN_YEARS.length;
    if (waiting === 0) showResults(query);
    // Each year's titles and bodies are a classic script of their own, read only for a search.
    PELORIN_YEARS.forEach(function (year) {
      var script = document.createElement("script");
      script.src = "data/search-" + year + ".js";
      script.onload = script.onerror = function () { if (--waiting === 0) showResults(query); };
      document.head.appendChild(script);
    });
  }

  var page = document.body.getAttribute("data-page");
  if (page === "index") search();
  if (page === "day") { showPast("../"); showPictureSizes(); }
})();
)JS";

// A visible decoration for each attribute value 1 to 255: a colour, and a
// line, weight or background, so that neighbouring values differ.
std::string AttributeRules() {
    static const char* const kColours[] = {"#c0392b", "#1f6fb2", "#2e8b57", "#8e44ad",
                                           "#d35400", "#16a085", "#b7950b", "#7f5539"};
    static const char* const kStyles[] = {
        "font-weight: bold;",
        "text-decoration: underline;",
        "background: #fff3b0;",
        "font-style: italic; text-decoration: underline wavy;",
    };
    std::string rules;
    for (int attribute = 1; attribute < 256; ++attribute) {
        rules += ".a" + std::to_string(attribute) + " { color: " + kColours[attribute % 8] + "; " +
                 kStyles[(attribute / 8) % 4] + " }\n";
    }
    return rules;
}

}  // namespace

std::string HtmlStyleSheet() { return kStyleSheet + AttributeRules(); }
std::string HtmlPrintStyleSheet() { return kPrintStyleSheet; }
std::string HtmlScript() { return kScript; }
