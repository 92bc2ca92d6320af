// Renders each Markdown text of a JSON array read from standard input with
// markdown-it, raw HTML allowed, and prints the HTML of each as a JSON array.
//   node render_markdown_it.js NODE_MODULES_FOLDER < texts.json
const path = require('path');
const markdownIt = require(path.join(process.argv[2], 'markdown-it'))({html: true});
let input = '';
process.stdin.setEncoding('utf8');
process.stdin.on('data', (chunk) => { input += chunk; });
process.stdin.on('end', () => {
    process.stdout.write(JSON.stringify(JSON.parse(input).map((text) => markdownIt.render(text))));
});
