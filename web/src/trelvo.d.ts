// The core, built by emscripten beside the page (build/web/site/trelvo.js).
import type { CreateTrelvo } from "./core";

declare const createTrelvo: CreateTrelvo;
export default createTrelvo;
