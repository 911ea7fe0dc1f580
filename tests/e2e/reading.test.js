import './support/reading.js';
