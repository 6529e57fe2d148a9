// The core, built by emscripten (build/wasm/web/trelvo.js); the page's bundle takes it in.
import type { CreateTrelvo } from "./core";

declare const createTrelvo: CreateTrelvo;
export default createTrelvo;
