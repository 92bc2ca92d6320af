// The diary's one script: the search and today's date in past years on the
// front page, the search page, the sizes of pictures (and those that cannot
// be shown) on the other pages, and a day's pictures opened large in its page. A classic script, so that the pages work from file:// with no
// server. Everything else the pages show is in their HTML.
"use strict";
var pelorinSearch;

(function () {
  var WEEKDAYS = ["日", "月", "火", "水", "木", "金", "土"];
  var PAGE_SIZE = 50;
  var TODAY_SHOWN = 3;  // past years of today's date shown before 「ほか N 日」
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

  // Text as the search reads it: full and half width alike (NFKC). Letter
  // case and katakana against hiragana are left to the patterns of the query,
  // so that reading the data costs one native pass.
  function fold(text) { return text.normalize("NFKC"); }

  // A pattern for one word of a query (already folded): any letter case, and
  // each kana as hiragana or katakana.
  function termPattern(term) {
    var source = "";
    for (var i = 0; i < term.length; i++) {
      var c = term.charCodeAt(i);
      var hiragana = (c >= 0x3041 && c <= 0x3096) || c === 0x309d || c === 0x309e ? c
                   : (c >= 0x30a1 && c <= 0x30f6) || c === 0x30fd || c === 0x30fe ? c - 0x60 : 0;
      if (hiragana) source += "[" + String.fromCharCode(hiragana, hiragana + 0x60) + "]";
      else source += term.charAt(i).replace(/[\\^$.*+?()[\]{}|\/-]/g, "\\$&");
    }
    return new RegExp(source, "i");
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
          var chip = element("span", "pict", "[絵文字:" + code + "]");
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

  // The stretches of text (whose fold is folded) where the words are.
  function marksIn(text, folded, patterns) {
    var marks = [];
    patterns.forEach(function (pattern) {
      var found = pattern.exec(folded);
      if (!found) return;
      marks.push([originalIndex(text, found.index), originalIndex(text, found.index + found[0].length - 1) + 1]);
    });
    return marks.sort(function (a, b) { return a[0] - b[0]; });
  }

  // ---- The search data: a classic script a year, newest first, read once.

  var years = [];      // as data-years lists them, newest first
  var loaded = [];     // for each of them once read: its days, newest first (null while it is read)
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
    var at = years.indexOf(String(year));
    if (at >= 0) loaded[at] = days;
  };

  function loadYear(at) {
    var script = document.createElement("script");
    script.src = "data/search-" + years[at] + ".js";
    script.async = true;
    script.onload = script.onerror = function () {
      if (!loaded[at]) loaded[at] = [];  // a year that cannot be read finds nothing
      settled++;
      listeners.forEach(function (listener) { listener(); });
      // The latest year alone, for the first results; then the others together.
      if (at === 0) for (var other = 1; other < years.length; other++) loadYear(other);
    };
    document.head.appendChild(script);
  }

  function startLoading() {
    if (started || !years.length) return;
    started = true;
    loadYear(0);
  }

  // ---- The search.

  var search = null;  // the one on screen: query, patterns, found, years searched, page

  function patternsOf(query) {
    var terms = [];
    fold(query).split(/\s+/).forEach(function (term) {
      if (term && terms.indexOf(term) < 0) terms.push(term);
    });
    return terms.map(termPattern);
  }

  function matches(day, patterns) {
    for (var i = 0; i < patterns.length; i++) {
      var pattern = patterns[i];
      if (!pattern.test(day.foldedText) && !pattern.test(day.foldedTitle) && !pattern.test(day.foldedFiles))
        return false;
    }
    return true;
  }

  // Searches the years read so far, newest first, up to the first still being read.
  function searchLoaded() {
    while (search.searched < years.length && loaded[search.searched]) {
      var days = loaded[search.searched++];
      for (var i = 0; i < days.length; i++) if (matches(days[i], search.patterns)) search.found.push(days[i]);
    }
  }

  // The first place in folded where any of the patterns matches, or -1.
  function firstMatch(folded, patterns) {
    var first = -1;
    patterns.forEach(function (pattern) {
      var found = pattern.exec(folded);
      if (found && (first < 0 || found.index < first)) first = found.index;
    });
    return first;
  }

  // A line of the body (or of the attachments) around the first word found.
  function snippet(day, patterns) {
    var fields = [[day.text, day.foldedText, ""], [day.files, day.foldedFiles, "添付: "]];
    var field = fields[0];
    var marks = [];
    for (var f = 0; f < fields.length; f++) {
      var found = firstMatch(fields[f][1], patterns);
      if (found < 0) continue;
      field = fields[f];
      // Folding hardly moves text: the words are looked for near the same place first.
      var from = Math.max(0, found - 60);
      var near = field[0].slice(from, found + 240);
      marks = marksIn(near, fold(near), patterns).map(function (m) { return [m[0] + from, m[1] + from]; });
      if (!marks.length) marks = marksIn(field[0], field[1], patterns);
      break;
    }
    var text = field[0];
    var start = marks.length ? Math.max(0, marks[0][0] - 30) : 0;
    var end = Math.min(text.length, start + 120);
    var p = element("p", "snippet", field[2] + (start > 0 ? "…" : ""));
    appendText(p, text.slice(start, end).replace(/\s/g, " "), marks.filter(function (m) { return m[1] <= end; })
      .map(function (m) { return [m[0] - start, m[1] - start]; }));
    if (end < text.length) p.appendChild(document.createTextNode("…"));
    return p;
  }

  function resultItem(day) {
    var item = element("li");
    var link = element("a");
    link.href = pageOf(day.key);
    link.appendChild(element("time", "", japaneseDate(day.key)));
    link.appendChild(document.createTextNode(" "));
    var title = element("span", "t");
    appendText(title, day.title, marksIn(day.title, day.foldedTitle, search.patterns));
    link.appendChild(title);
    item.appendChild(link);
    item.appendChild(snippet(day, search.patterns));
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
    // A screen reader hears one short line once the search has ended, not the list at every key.
    var status = document.getElementById("status");
    if (status) status.textContent = !done ? "" : total ? count + "日見つかりました" : "見つかりませんでした";
  }

  function runSearch(query, page) {
    var patterns = patternsOf(query);
    var results = document.getElementById("results");
    if (!patterns.length) {
      search = null;
      results.hidden = true;
      results.textContent = "";
      var status = document.getElementById("status");
      if (status) status.textContent = "";
      return;
    }
    startLoading();
    search = { query: query.trim(), patterns: patterns, found: [], searched: 0, page: page || 0 };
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
    function searchSoon() {
      clearTimeout(typing);
      typing = setTimeout(function () {
        rememberSearch(input.value, 0, false);
        runSearch(input.value, 0);
      }, 250);
    }
    // Text still being composed through an input method is no query yet; the
    // committed text is, and its last input event may come marked as composing.
    input.addEventListener("input", function (event) {
      if (!event.isComposing) searchSoon();
    });
    input.addEventListener("compositionend", searchSoon);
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
    days.forEach(function (day, index) {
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
      // A long diary's past years would push the years out of sight: the rest waits behind a button.
      item.hidden = index >= TODAY_SHOWN && days.length > TODAY_SHOWN + 1;
      list.appendChild(item);
    });
    var rest = days.length - TODAY_SHOWN;
    if (rest > 1) {
      var more = element("button", "more", "ほか" + rest + "日");
      more.type = "button";
      more.addEventListener("click", function () {
        Array.prototype.forEach.call(list.children, function (item) { item.hidden = false; });
        more.remove();
        list.children[TODAY_SHOWN].querySelector("a").focus();
      });
      section.appendChild(more);
    }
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

  // ---- A day's pictures opened large in the page: arrows to the next, Escape to close.

  function startViewer() {
    var links = Array.prototype.slice.call(document.querySelectorAll("article.day figure.photo a.picture"));
    if (!links.length) return;
    var viewer = element("div", "viewer");
    viewer.setAttribute("role", "dialog");
    viewer.setAttribute("aria-modal", "true");
    viewer.setAttribute("aria-label", "写真");
    viewer.hidden = true;
    var picture = viewer.appendChild(element("img"));
    var caption = viewer.appendChild(element("p", "caption"));
    var previous = viewer.appendChild(element("button", "previous", "‹"));
    var next = viewer.appendChild(element("button", "next", "›"));
    var close = viewer.appendChild(element("button", "close", "×"));
    previous.setAttribute("aria-label", "前の写真");
    next.setAttribute("aria-label", "次の写真");
    close.setAttribute("aria-label", "閉じる");
    [previous, next, close].forEach(function (button) { button.type = "button"; });
    document.body.appendChild(viewer);
    var at = -1;

    function show(index) {
      at = (index + links.length) % links.length;
      var link = links[at];
      var img = link.querySelector("img");
      picture.src = link.getAttribute("href");
      picture.alt = img ? img.alt : "";
      var figcaption = link.closest("figure").querySelector("figcaption");
      caption.textContent = (links.length > 1 ? (at + 1) + " / " + links.length + "　" : "") +
                            (figcaption ? figcaption.textContent.trim() : "");
      previous.hidden = next.hidden = links.length < 2;
    }
    function open(index) {
      show(index);
      viewer.hidden = false;
      document.documentElement.classList.add("viewing");
      close.focus();
    }
    function shut() {
      viewer.hidden = true;
      document.documentElement.classList.remove("viewing");
      picture.removeAttribute("src");
      links[at].focus();
    }
    links.forEach(function (link, index) {
      link.addEventListener("click", function (event) {
        // A new tab or window, asked for with a key, still opens the file itself.
        if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
        event.preventDefault();
        open(index);
      });
    });
    previous.addEventListener("click", function () { show(at - 1); });
    next.addEventListener("click", function () { show(at + 1); });
    close.addEventListener("click", shut);
    viewer.addEventListener("click", function (event) { if (event.target === viewer) shut(); });
    document.addEventListener("keydown", function (event) {
      if (viewer.hidden) return;
      if (event.key === "Escape") shut();
      else if (event.key === "ArrowLeft") show(at - 1);
      else if (event.key === "ArrowRight") show(at + 1);
      else if (event.key === "Tab") {
        // The focus stays among the viewer's buttons while it is open.
        var buttons = [previous, next, close].filter(function (b) { return !b.hidden; });
        var i = buttons.indexOf(document.activeElement);
        event.preventDefault();
        buttons[(i + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length].focus();
      }
    });
  }

  var page = document.body.getAttribute("data-page");
  if (page === "index") {
    showToday();
    openTarget();
    window.addEventListener("hashchange", openTarget);
    startSearch();
  } else if (page === "search") {
    startSearch();
  } else {
    showPictureSizes();
    if (page === "day") startViewer();
  }
})();
