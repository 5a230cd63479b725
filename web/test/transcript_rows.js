// A transcript's rows as a terminal shows them, for the page's tests: trailing
// blanks aside, no empty rows at the end; and those of a golden transcript.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

function rowsOf(bytes) {
  const rows = bytes.toString('utf8').split('\r\n').map((row) => row.trimEnd());
  while (rows.length > 0 && rows[rows.length - 1] === '') rows.pop();
  return rows;
}

const goldenRows = (name) => rowsOf(fs.readFileSync(path.join(process.env.YEAREVENTS_GOLDEN, name)));

module.exports = { rowsOf, goldenRows };
