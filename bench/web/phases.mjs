// Where the time to the first face goes: for each load of the page, the
// moments (ms from navigation) the page, zantu.js and zantu.wasm arrive, the
// WebAssembly is compiled and linked, the window is added and shown, and the
// first contentful paint; the medians are printed in order.
//
//   node bench/web/phases.mjs SITE [RUNS]
//   (SITE: the built page, e.g. build/web/site; npm ci in tests/web first)
import {launchChromium, serve} from '../../tests/web/browser.mjs';
const [site, runsArg] = process.argv.slice(2);
const runs = Number(runsArg||7);
const {server, url: base} = await serve(site);
const browser = await launchChromium();
const all=[];
for (let i=0;i<runs;i++){
  const ctx = await browser.newContext({viewport:{width:800,height:600},serviceWorkers:'block'});
  const page = await ctx.newPage();
  await page.addInitScript(()=>{
    const T = window.__t = {};
    const mark = n => { if (!(n in T)) T[n] = performance.now(); };
    for (const fn of ['instantiateStreaming','instantiate','compileStreaming','compile']) {
      const o = WebAssembly[fn];
      WebAssembly[fn] = function(...a){ mark(fn+'.start'); const p=o.apply(this,a); p.then(()=>mark(fn+'.end'),()=>mark(fn+'.fail')); return p; };
    }
    
    new MutationObserver(()=>{ const w=document.getElementById('zantu-frm_main'); if(w){ mark('windowAdded'); if(w.style.visibility==='visible') mark('shown'); } }).observe(document,{subtree:true,childList:true,attributes:true});
    document.addEventListener('DOMContentLoaded',()=>mark('DCL'));
  });
  await page.goto(base);
  const r = await page.evaluate(()=>new Promise(res=>{
    new PerformanceObserver(l=>{const p=l.getEntries().find(e=>e.name==='first-contentful-paint'); if(p){
      const nav=performance.getEntriesByType('navigation')[0];
      const o={htmlResp:nav.responseEnd};
      for(const e of performance.getEntriesByType('resource')){const n=e.name.split('/').pop().replace(/-[0-9a-f]{12}\./, '.'); o[n+'.start']=e.startTime; o[n+'.end']=e.responseEnd;}
      Object.assign(o, window.__t); o.FCP=p.startTime; res(o);}}).observe({type:'paint',buffered:true});}));
  all.push(r);
  await ctx.close();
}
await browser.close(); server.kill();
const keys=[...new Set(all.flatMap(Object.keys))];
const med=v=>{v=v.filter(x=>x!==undefined).sort((a,b)=>a-b);return v[Math.floor(v.length/2)];};
const rows=keys.map(k=>[k,med(all.map(r=>r[k]))]).sort((a,b)=>a[1]-b[1]);
for(const [k,v] of rows) console.log(k.padEnd(32), v.toFixed(1));
