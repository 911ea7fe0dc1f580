import './support/media-list.js';
