import './support/cursor-page.js';
