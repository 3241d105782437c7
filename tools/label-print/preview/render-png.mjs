// Renders composed ZPL labels to PNG files for label-print --png.
//
//   node render-png.mjs JOBS.json
//
// JOBS.json: {"graphics": "ZPL sent before each label (the printer's stored
// graphics)", "labels": [{"zpl": "...", "png": "out.png", "widthMm": 101.6,
// "heightMm": 50.8, "dpmm": 8}, ...]}. A preview only: the bytes sent to
// the printer are what counts.
import { ready } from "zpl-renderer-js";
import fs from "node:fs";

const jobs = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const { api } = await ready;
for (const label of jobs.labels) {
    const png = await api.zplToBase64Async((jobs.graphics || "") + label.zpl, label.widthMm, label.heightMm,
                                           label.dpmm);
    fs.writeFileSync(label.png, Buffer.from(png, "base64"));
    console.log(label.png);
}
