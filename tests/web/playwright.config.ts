// Browser tests of the page, driving Debian's chromium (never a downloaded browser) against
// build/web/site/ served by web/serve.mjs.
import { defineConfig } from "@playwright/test";

const port = Number(process.env.TRELVO_TEST_PORT ?? 8653);
const root = process.getuid?.() === 0;

export default defineConfig({
  testDir: ".",
  testMatch: "*.test.ts",
  // Two cores shared with others: one browser at a time.
  workers: 1,
  timeout: 60_000,
  reporter: process.env.CI ? "list" : "line",
  outputDir: "../../build/web/test-results",
  use: {
    baseURL: `http://localhost:${port}/`,
    browserName: "chromium",
    launchOptions: {
      executablePath: process.env.TRELVO_CHROMIUM ?? "/usr/bin/chromium",
      // Chromium's sandbox refuses to run as root.
      args: root ? ["--no-sandbox"] : [],
    },
    viewport: { width: 1024, height: 700 },
    // The page's routes stand in for the server's files; the offline tests allow the worker.
    serviceWorkers: "block",
  },
  webServer: {
    command: `node ../../web/serve.mjs ../../build/web/site`,
    url: `http://localhost:${port}/`,
    env: { PORT: String(port) },
    reuseExistingServer: false,
  },
});
