// The diary's one script: the search and today's date in past years on the
// front page, the sizes of pictures (and those that cannot be shown) on the
// other pages. A classic script, so that the pages work from file:// with no
// server. Everything else the pages show is in their HTML.
"use strict";
var pelorinSearch;

(function () {
  var WEEKDAYS = ["日", "月", "火", "水", "木", "金", "土"];
  var PAGE_SIZE = 50;
  var FIRST_PICTOGRAPH = 0xe000;  // pictographs in the search data: U+E000 + code
  var PICTOGRAPHS = /([\ue000-\ue063])/;

  function element(name, className, text) {
    var e = document.createElement(name);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function japaneseDate(key) {
    var y = +key.slice(0, 4), m = +key.slice(5, 7), d = +key.slice(8, 10);
    var date = new Date(2000, m - 1, d);
    date.setFullYear(y);
    return y + "年" + m + "月" + d + "日（" + WEEKDAYS[date.getDay()] + "）";
  }

  function pageOf(key) { return key.slice(0, 4) + "/" + key + ".html"; }

  // Text as a person would search it: full and half width alike (NFKC),
  // katakana as hiragana, letters in lower case.
  function fold(text) {
    return text.normalize("NFKC").toLowerCase().replace(/[\u30a1-\u30f6\u30fd\u30fe]+/g, function (run) {
      var codes = [];
      for (var i = 0; i < run.length; i++) codes.push(run.charCodeAt(i) - 0x60);
      return String.fromCharCode.apply(null, codes);
    });
  }

  // Where the character at folded position at of fold(text) came from in text.
  function originalIndex(text, at) {
    var low = 0, high = text.length;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (fold(text.slice(0, middle + 1)).length > at) high = middle; else low = middle + 1;
    }
    return low;
  }

  // Appends text, its pictographs as the pages show them and the stretches
  // in marks ([start, end) pairs, in order) highlighted.
  function appendText(parent, text, marks) {
    var at = 0;
    function plain(piece, into) {
      piece.split(PICTOGRAPHS).forEach(function (part) {
        if (!part) return;
        if (part.length === 1 && PICTOGRAPHS.test(part)) {
          var code = part.charCodeAt(0) - FIRST_PICTOGRAPH;
          var chip = element("span", "pictograph", "[絵文字:" + code + "]");
          chip.setAttribute("data-code", code);
          into.appendChild(chip);
        } else {
          into.appendChild(document.createTextNode(part));
        }
      });
    }
    (marks || []).forEach(function (mark) {
      if (mark[0] < at) return;
      plain(text.slice(at, mark[0]), parent);
      var highlighted = element("mark");
      plain(text.slice(mark[0], mark[1]), highlighted);
      parent.appendChild(highlighted);
      at = mark[1];
    });
    plain(text.slice(at), parent);
  }

  // The stretches of text (whose fold is folded) where the terms are.
  function marksIn(text, folded, terms) {
    var marks = [];
    terms.forEach(function (term) {
      var found = folded.indexOf(term);
      if (found < 0) return;
      marks.push([originalIndex(text, found), originalIndex(text, found + term.length - 1) + 1]);
    });
    return marks.sort(function (a, b) { return a[0] - b[0]; });
  }

  // ---- The search data: a classic script a year, newest first, read once.

  var years = [];      // as data-years lists them, newest first
  var loaded = [];     // each year read: its days, newest first
  var settled = 0;     // years read or failed
  var started = false;
  var listeners = [];

  pelorinSearch = function (year, rows) {
    var days = [];
    for (var i = rows.length - 1; i >= 0; i--) {
      var row = rows[i];
      var files = row[3] || "";
      days.push({
        key: year + "-" + row[0], title: row[1], text: row[2], files: files,
        foldedTitle: fold(row[1]), foldedText: fold(row[2]), foldedFiles: fold(files)
      });
    }
    loaded.push(days);
  };

  function loadNextYear() {
    if (settled >= years.length) return;
    var script = document.createElement("script");
    script.src = "data/search-" + years[settled] + ".js";
    script.onload = script.onerror = function () {
      settled++;
      listeners.forEach(function (listener) { listener(); });
      loadNextYear();
    };
    document.head.appendChild(script);
  }

  function startLoading() {
    if (started) return;
    started = true;
    loadNextYear();
  }

  // ---- The search.

  var search = null;  // the one on screen: query, terms, found, years searched, page

  function termsOf(query) {
    var terms = [];
    fold(query).split(/\s+/).forEach(function (term) {
      if (term && terms.indexOf(term) < 0) terms.push(term);
    });
    return terms;
  }

  function matches(day, terms) {
    for (var i = 0; i < terms.length; i++) {
      var term = terms[i];
      if (day.foldedText.indexOf(term) < 0 && day.foldedTitle.indexOf(term) < 0 && day.foldedFiles.indexOf(term) < 0)
        return false;
    }
    return true;
  }

  function searchLoaded() {
    while (search.searched < loaded.length) {
      var days = loaded[search.searched++];
      for (var i = 0; i < days.length; i++) if (matches(days[i], search.terms)) search.found.push(days[i]);
    }
  }

  function snippet(day, terms) {
    var p = element("p", "snippet");
    var fields = [[day.text, day.foldedText, ""], [day.files, day.foldedFiles, "添付: "]];
    for (var f = 0; f < fields.length; f++) {
      var text = fields[f][0], folded = fields[f][1];
      var marks = marksIn(text, folded, terms);
      if (!marks.length && f < fields.length - 1) continue;
      var start = marks.length ? Math.max(0, marks[0][0] - 30) : 0;
      var end = Math.min(text.length, start + 120);
      var shown = text.slice(start, end).replace(/\s/g, " ");
      p.appendChild(document.createTextNode(fields[f][2] + (start > 0 ? "…" : "")));
      appendText(p, shown, marks.filter(function (m) { return m[1] <= end; })
        .map(function (m) { return [m[0] - start, m[1] - start]; }));
      if (end < text.length) p.appendChild(document.createTextNode("…"));
      return p;
    }
    return p;
  }

  function resultItem(day) {
    var item = element("li");
    var link = element("a");
    link.href = pageOf(day.key);
    link.appendChild(element("time", "", japaneseDate(day.key)));
    link.appendChild(document.createTextNode(" "));
    var title = element("span", "t");
    appendText(title, day.title, marksIn(day.title, day.foldedTitle, search.terms));
    link.appendChild(title);
    item.appendChild(link);
    item.appendChild(snippet(day, search.terms));
    return item;
  }

  function pageButton(label, page, enabled) {
    var button = element("button", "", label);
    button.type = "button";
    button.disabled = !enabled;
    button.addEventListener("click", function () {
      search.page = page;
      rememberSearch(search.query, page, true);
      showResults(true);
      document.getElementById("results").scrollIntoView();
    });
    return button;
  }

  function pagesNav(total) {
    var nav = element("nav", "pages");
    nav.setAttribute("aria-label", "検索結果のページ");
    var first = search.page * PAGE_SIZE;
    nav.appendChild(pageButton("‹ 前の" + PAGE_SIZE + "日", search.page - 1, search.page > 0));
    nav.appendChild(element("span", "at", (first + 1) + "–" + Math.min(total, first + PAGE_SIZE) + "日目"));
    nav.appendChild(pageButton("次の" + PAGE_SIZE + "日 ›", search.page + 1, first + PAGE_SIZE < total));
    return nav;
  }

  // Shows what has been found so far; the list grows as years are read, and
  // is made anew only when the page of results changes.
  function showResults(anew) {
    var results = document.getElementById("results");
    var done = settled >= years.length;
    var total = search.found.length;
    if (anew || !search.list) {
      results.textContent = "";
      search.heading = results.appendChild(element("h2"));
      search.list = results.appendChild(element("ol", "found"));
      search.list.start = search.page * PAGE_SIZE + 1;
      search.shown = search.page * PAGE_SIZE;
      search.nav = null;
    }
    var count = total.toLocaleString("ja-JP");
    search.heading.textContent = done ? (total ? "「" + search.query + "」を含む日: " + count + "日"
                                               : "「" + search.query + "」を含む日はありません")
                                      : "「" + search.query + "」を検索しています… " + count + "日";
    var end = Math.min(total, (search.page + 1) * PAGE_SIZE);
    for (; search.shown < end; search.shown++) search.list.appendChild(resultItem(search.found[search.shown]));
    if (done && total > PAGE_SIZE) {
      var nav = pagesNav(total);
      if (search.nav) results.replaceChild(nav, search.nav); else results.appendChild(nav);
      search.nav = nav;
    }
    results.hidden = false;
    if (done) results.setAttribute("data-state", "done"); else results.removeAttribute("data-state");
  }

  function runSearch(query, page) {
    var terms = termsOf(query);
    var results = document.getElementById("results");
    if (!terms.length) {
      search = null;
      results.hidden = true;
      results.textContent = "";
      return;
    }
    startLoading();
    search = { query: query.trim(), terms: terms, found: [], searched: 0, page: page || 0 };
    searchLoaded();
    showResults(true);
  }

  function rememberSearch(query, page, push) {
    var address = "?q=" + encodeURIComponent(query) + (page ? "&p=" + (page + 1) : "");
    try {
      if (push) history.pushState(null, "", address); else history.replaceState(null, "", address);
    } catch (e) { /* a browser that keeps no history of a file: the search still shows */ }
  }

  function searchFromAddress() {
    var parameters = new URLSearchParams(window.location.search);
    var query = parameters.get("q") || "";
    var page = Math.max(0, (parseInt(parameters.get("p"), 10) || 1) - 1);
    document.getElementById("q").value = query;
    runSearch(query, page);
  }

  function startSearch() {
    var form = document.querySelector("form.search");
    var input = document.getElementById("q");
    years = (document.body.getAttribute("data-years") || "").split(" ").filter(Boolean);
    listeners.push(function () {
      if (!search) return;
      searchLoaded();
      showResults(false);
    });
    input.addEventListener("focus", startLoading);
    input.addEventListener("pointerdown", startLoading);
    var typing = null;
    input.addEventListener("input", function (event) {
      if (event.isComposing) return;
      clearTimeout(typing);
      typing = setTimeout(function () {
        rememberSearch(input.value, 0, false);
        runSearch(input.value, 0);
      }, 250);
    });
    form.addEventListener("submit", function (event) {
      event.preventDefault();
      clearTimeout(typing);
      rememberSearch(input.value, 0, true);
      runSearch(input.value, 0);
    });
    window.addEventListener("popstate", searchFromAddress);
    searchFromAddress();
  }

  // ---- The front page's other parts.

  function showToday() {
    var section = document.getElementById("today");
    if (!section) return;
    var now = new Date();
    var monthDay = ("0" + (now.getMonth() + 1)).slice(-2) + "-" + ("0" + now.getDate()).slice(-2);
    var days = Array.prototype.filter.call(document.querySelectorAll("li[id$='-" + monthDay + "']"), function (item) {
      return /^d\d{4}-/.test(item.id) && +item.id.slice(1, 5) < now.getFullYear();
    });
    days.sort(function (a, b) { return a.id < b.id ? 1 : -1; });
    var list = section.querySelector("ol");
    days.forEach(function (day) {
      var key = day.id.slice(1);
      var item = element("li");
      var link = element("a");
      link.href = day.querySelector("a").getAttribute("href");
      link.appendChild(element("span", "when", (now.getFullYear() - +key.slice(0, 4)) + "年前"));
      link.appendChild(document.createTextNode(" "));
      link.appendChild(element("time", "", japaneseDate(key)));
      link.appendChild(document.createTextNode(" "));
      link.appendChild(element("span", "t", day.querySelector(".t").textContent));
      item.appendChild(link);
      list.appendChild(item);
    });
    section.hidden = days.length === 0;
  }

  // A link to a day or month of a closed year opens that year.
  function openTarget() {
    var id = decodeURIComponent(window.location.hash.slice(1));
    var target = id && document.getElementById(id);
    if (!target) return;
    var details = target.closest("details");
    if (details && !details.open) {
      details.open = true;
      target.scrollIntoView();
    }
  }

  // ---- Pictures: their size in pixels, and a mark on those that cannot be shown.

  function showPictureSizes() {
    Array.prototype.forEach.call(document.querySelectorAll("figure.photo"), function (figure) {
      var img = figure.querySelector("img");
      var dims = figure.querySelector(".dims");
      function loaded() {
        if (!img.naturalWidth) return broken();
        figure.setAttribute("data-size", img.naturalWidth + "x" + img.naturalHeight);
        if (dims) dims.textContent = img.naturalWidth + "×" + img.naturalHeight;
      }
      function broken() {
        figure.classList.add("broken");
        figure.setAttribute("data-size", "0x0");
        if (dims) dims.textContent = "表示できない画像";
      }
      if (img.complete) loaded(); else { img.addEventListener("load", loaded); img.addEventListener("error", broken); }
    });
  }

  var page = document.body.getAttribute("data-page");
  if (page === "index") {
    showToday();
    openTarget();
    window.addEventListener("hashchange", openTarget);
    startSearch();
  } else {
    showPictureSizes();
  }
})();
