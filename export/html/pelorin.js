// Search on the front page, the past of a day and picture sizes on day pages.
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
